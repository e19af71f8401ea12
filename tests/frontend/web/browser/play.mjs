// The game played in a real browser (headless Chromium, software WebGL2), through touches only,
// as on a phone: the canvas shows the game; a tap on a card, at the place the page's test hook
// (window.decklineTest) gives for it, sends that card to the bar; the home button takes the
// player home; a level the bot wins (?autoplay) unlocks the next one, and after a reload the
// home screen shows it unlocked. Nothing goes to the console as an error on the way.
//
//   node play.mjs URL [FOLDER]     (FOLDER: where the screenshots go; none kept without it)
import path from 'node:path';
import { changed, colours } from './Png.mjs';
import { openSession, sleep } from './Session.mjs';

const [url, folder] = process.argv.slice(2);
if (!url) {
  console.error('usage: node play.mjs URL [FOLDER]');
  process.exit(2);
}
const shot = (name) => (folder ? path.join(folder, name) : undefined);
// A level the bot plays at the game's speed: allow it several times what it takes here.
const winWithin = 240000;

const session = await openSession('play');
const { check, evaluate, waitFor, tap } = session;

// The canvas's rectangle of a hook entry, in the screenshot's device pixels.
// A card has no size in the hook: 40 CSS pixels around its middle lie on it.
async function rectangleOf(entry) {
  const ratio = await evaluate('devicePixelRatio');
  const [width, height] = [entry.width ?? 40, entry.height ?? 40];
  return { x: (entry.x - width / 2) * ratio, y: (entry.y - height / 2) * ratio, width: width * ratio, height: height * ratio };
}

// Taps the first level's tutorial away once it has shown itself, as a player does.
async function dismissTutorial() {
  if ((await session.state()).tutorial === null) return true;
  if (!(await waitFor('decklineTest.state().tutorial?.ready', 10000))) return false;
  const [width, height] = await evaluate('[innerWidth, innerHeight]');
  await tap(width / 2, height / 2);
  return waitFor('decklineTest.state().tutorial === null', 5000);
}

// The home button, by touch; then waits until the home page has faded in and its level list
// stands still, and gives the list's cells.
async function goHome() {
  const home = (await session.state()).buttons.find((button) => button.name === 'home');
  if (!check(home !== undefined, 'the home button is on the page of play')) return null;
  await tap(home.x, home.y);
  // The home page fades in, and its buttons answer once it has.
  const shown = `decklineTest.state().page === 'Home' && decklineTest.state().buttons.some((b) => b.name === 'play')`;
  if (!(await waitFor(shown, 5000))) return null;
  let cells = JSON.stringify((await session.state()).home);
  for (let tries = 0; tries < 50; ++tries) {
    await sleep(200);
    const now = JSON.stringify((await session.state()).home);
    if (now === cells) return JSON.parse(now);
    cells = now;
  }
  return null;
}
const cellOf = (cells, level) => cells?.find((cell) => cell.level === level);

try {
  // A first visit, nothing stored: the game opens in play on the first level.
  await session.page.send('Page.navigate', { url });
  await waitFor('document.readyState === "complete"', 10000);
  await evaluate('localStorage.clear()');
  check(await session.navigate(url), 'the page loads and draws 30 frames');
  const firstFrameMs = await evaluate('decklinePage.firstFrameMs');
  check(typeof firstFrameMs === 'number', `first frame ${Math.round(firstFrameMs)} ms after navigation`);
  let state = await session.state();
  check(state.page === 'InGame' && state.level?.name === 'Level_01' && JSON.stringify(state.unlocked) === '[0]',
        `a first visit plays Level_01 with only it unlocked: ${state.page}, ${state.level?.name}, ${JSON.stringify(state.unlocked)}`);
  check(await dismissTutorial(), 'a tap takes the tutorial away');

  // The game on the canvas: the board's cards and the interface, not one colour.
  // The cards come in under the display's band at the top: a player taps one once it is in
  // plain sight on the board, a quarter of the way down or more.
  check(await waitFor('decklineTest.state().cards.some((card) => card.y > innerHeight / 4)', 20000),
        'a card is in reach of a tap, in plain sight');
  const before = await session.screenshot(shot('play.png'));
  const whole = colours(before);
  check(whole.distinct >= 8 && whole.commonest < 0.9,
        `the canvas shows the game: ${whole.distinct} colours, the commonest on ${(100 * whole.commonest).toFixed(0)}%`);

  // A touch on a card sends it to the bar.
  state = await session.state();
  check(state.bar.cards.length === 0, 'the bar starts empty');
  const card = state.cards.reduce((lowest, seen) => (seen.y > lowest.y ? seen : lowest));
  await tap(card.x, card.y);
  check(await waitFor('decklineTest.state().bar.cards.length === 1 && decklineTest.state().bar.cards[0].landed', 5000),
        `a tap at (${Math.round(card.x)}, ${Math.round(card.y)}) puts one card in the bar`);
  state = await session.state();
  const landed = state.bar.cards[0];
  check(landed?.value === card.value, `the bar holds the tapped card: ${landed?.value} (tapped ${card.value})`);
  check(!state.cards.some((seen) => Math.hypot(seen.x - card.x, seen.y - card.y) < 2),
        'the tapped card has left its place on the board');
  await sleep(300);
  const after = await session.screenshot(shot('tapped.png'));
  // (Where it was tells little in a picture: the board scrolls on under it.)
  const atSlot = changed(before, after, await rectangleOf(landed));
  check(atSlot > 0.3, `the screenshot shows the card in its slot: ${(100 * atSlot).toFixed(0)}% of the slot changed`);

  // The home button, by touch: the home screen, the second level locked.
  const lockedCells = await goHome();
  check(lockedCells !== null, 'a tap on the home button shows the home screen');
  const lockedHome = await session.screenshot(shot('home-before.png'));
  check(cellOf(lockedCells, 1)?.locked === true && cellOf(lockedCells, 2)?.locked === true,
        'the home screen shows the second and third levels locked');

  // The bot wins the first level: the second is unlocked at once.
  check(await session.navigate(url + '?autoplay'), 'the page loads again with ?autoplay');
  check(await waitFor(`decklineTest.state().page === 'EndWin'`, winWithin), 'the bot wins the level');
  state = await session.state();
  check(state.level?.name === 'Level_01' && state.unlocked.includes(1),
        `winning Level_01 unlocks the second level: ${JSON.stringify(state.unlocked)}`);
  await session.screenshot(shot('won.png'));

  // A reload keeps it: home shows the second level open.
  check(await session.navigate(url), 'the page loads again after the win');
  state = await session.state();
  check(state.unlocked.includes(1), `the second level is still unlocked after the reload: ${JSON.stringify(state.unlocked)}`);
  check(await dismissTutorial(), 'no tutorial stands in the way home');
  const openCells = await goHome();
  check(openCells !== null, 'the home screen again');
  const openHome = await session.screenshot(shot('home-after.png'));
  check(cellOf(openCells, 1)?.locked === false && cellOf(openCells, 2)?.locked === true,
        'the home screen shows the second level unlocked, the third still locked');
  // In the pictures: the second level's cell changed (its number for the padlock), the third's
  // did not.
  if (cellOf(lockedCells, 2) && cellOf(openCells, 2)) {
    const region = async (cells, level) => rectangleOf(cellOf(cells, level));
    const opened = changed(lockedHome, openHome, await region(lockedCells, 1), await region(openCells, 1));
    const same = changed(lockedHome, openHome, await region(lockedCells, 2), await region(openCells, 2));
    check(opened > 0.01 && same < 0.002,
          `the screenshots show the second level open: ${(100 * opened).toFixed(1)}% of its cell changed, ` +
          `${(100 * same).toFixed(1)}% of the third's`);
  }
} catch (error) {
  session.fail(error);
}
process.exit(await session.finish());
