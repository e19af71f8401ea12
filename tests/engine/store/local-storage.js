// A localStorage for the store's tests under node, which has none: the calls and the failures of
// a browser's (texts only, a quota counted in UTF-16 units, QuotaExceededError past it).
// Tests reach its room through globalThis.decklineStorageRoom.
(function () {
  const texts = new Map();
  globalThis.decklineStorageRoom = Infinity;
  // Written without destructuring, which Emscripten's optimiser here does not read.
  const used = (skipped) => {
    let total = 0;
    texts.forEach((text, name) => {
      total += name === skipped ? 0 : name.length + text.length;
    });
    return total;
  };
  globalThis.localStorage = {
    getItem(name) {
      name = String(name);
      return texts.has(name) ? texts.get(name) : null;
    },
    setItem(name, text) {
      name = String(name);
      text = String(text);
      if (used(name) + name.length + text.length > globalThis.decklineStorageRoom) {
        const error = new Error(
            "Failed to execute 'setItem' on 'Storage': Setting the value of '" + name + "' exceeded the quota.");
        error.name = 'QuotaExceededError';
        throw error;
      }
      texts.set(name, text);
    },
    removeItem(name) {
      texts.delete(String(name));
    },
    clear() {
      texts.clear();
    },
    get length() {
      return texts.size;
    },
  };
})();
