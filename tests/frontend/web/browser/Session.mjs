// What a page test does with the browser: a headless Chromium and its page, every console error
// and uncaught exception collected, expressions evaluated in the page, waits, touches,
// screenshots, and checks counted into a verdict at the end.
import { writeFileSync } from 'node:fs';
import { connectToPage, launchChromium } from './DevTools.mjs';
import { readPng } from './Png.mjs';

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Every console error, failed assertion, uncaught exception and logged error of the page, in the
// order they came, in the list returned; the page's events are switched on.
export async function collectErrors(page) {
  const errors = [];
  page.on('Runtime.consoleAPICalled', ({ type, args }) => {
    if (type === 'error' || type === 'assert') {
      errors.push(args.map((arg) => arg.value ?? arg.description).join(' '));
    }
  });
  page.on('Runtime.exceptionThrown', ({ exceptionDetails }) => {
    errors.push('uncaught: ' + (exceptionDetails.exception?.description ?? exceptionDetails.text));
  });
  page.on('Log.entryAdded', ({ entry }) => {
    if (entry.level === 'error') errors.push(`${entry.source}: ${entry.text} ${entry.url ?? ''}`);
  });
  await page.send('Runtime.enable');
  await page.send('Log.enable');
  await page.send('Page.enable');
  return errors;
}

export async function openSession(name, { width, height } = {}) {
  const browser = await launchChromium({ width, height });
  const page = await connectToPage(browser.port);
  const errors = await collectErrors(page);
  const failures = [];

  const session = {
    page,
    errors,
    check(condition, what) {
      console.log(`${condition ? 'ok  ' : 'FAIL'} ${what}`);
      if (!condition) failures.push(what);
      return condition;
    },
    async evaluate(expression) {
      const { result, exceptionDetails } = await page.send('Runtime.evaluate', { expression, returnByValue: true });
      if (exceptionDetails) {
        throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
      }
      return result.value;
    },
    // Polls the expression until it is true; false when the time runs out.
    async waitFor(expression, ms) {
      const until = Date.now() + ms;
      while (Date.now() < until) {
        if (await session.evaluate(expression)) return true;
        await sleep(50);
      }
      return false;
    },
    // Opens the address (again) and waits until its game has drawn 30 frames.
    async navigate(url) {
      // The old document may still answer for a moment: it is marked, so that only the new one counts.
      await session.evaluate('globalThis.decklineOldDocument = true');
      await page.send('Page.navigate', { url });
      return session.waitFor(`globalThis.decklineOldDocument === undefined && document.readyState === 'complete' &&
                              globalThis.decklinePage !== undefined && decklinePage.frames >= 30 &&
                              globalThis.decklineTest !== undefined`, 30000);
    },
    state() {
      return session.evaluate('decklineTest.state()');
    },
    // One finger down and up at a point of the canvas in CSS pixels, as a phone sends it.
    async tap(x, y) {
      const point = { x: Math.round(x), y: Math.round(y), id: 1 };
      await page.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
      await sleep(50);
      await page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    },
    // The page as the player sees it; saved when a file is given. Its pixels are device pixels.
    async screenshot(file) {
      const { data } = await page.send('Page.captureScreenshot', { format: 'png' });
      const bytes = Buffer.from(data, 'base64');
      if (file) writeFileSync(file, bytes);
      return readPng(bytes);
    },
    fail(error) {
      failures.push(String(error));
      console.log(`FAIL ${error.stack ?? error}`);
    },
    // Checks that nothing went to the console as an error, closes the browser and gives the
    // exit status.
    async finish() {
      session.check(errors.length === 0, 'no error in the console' + errors.map((line) => '\n       ' + line).join(''));
      page.close();
      await browser.close();
      if (failures.length > 0) {
        console.log(`${name}: ${failures.length} check(s) failed`);
        return 1;
      }
      console.log(`${name}: every check passed`);
      return 0;
    },
  };
  return session;
}
