// The game's page in a real browser (headless Chromium, software WebGL2): it loads and draws
// frame after frame, keeps progress in localStorage across a reload, treats a damaged store as
// the desktop does, shows its message where WebGL2 is missing, and logs no error to the console
// but the one a damaged store must give.
//
//   node page.mjs URL [SCREENSHOT.png]
import { writeFileSync } from 'node:fs';
import { connectToPage, launchChromium } from './DevTools.mjs';
import { collectErrors, sleep } from './Session.mjs';

const [url, screenshot] = process.argv.slice(2);
if (!url) {
  console.error('usage: node page.mjs URL [SCREENSHOT.png]');
  process.exit(2);
}

const failures = [];
function check(condition, what) {
  console.log(`${condition ? 'ok  ' : 'FAIL'} ${what}`);
  if (!condition) failures.push(what);
}

const browser = await launchChromium();
const page = await connectToPage(browser.port);
const errors = await collectErrors(page);

async function evaluate(expression) {
  const { result, exceptionDetails } = await page.send('Runtime.evaluate', { expression, returnByValue: true });
  if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
  return result.value;
}

async function waitFor(expression, ms) {
  const until = Date.now() + ms;
  while (Date.now() < until) {
    if (await evaluate(expression)) return true;
    await sleep(50);
  }
  return false;
}

async function open(address) {
  await page.send('Page.navigate', { url: address });
  return waitFor('globalThis.decklinePage !== undefined && decklinePage.frames >= 30', 20000);
}

const storedText = `localStorage.getItem('deckline.progress')`;
const brokenCopies = `Object.keys(localStorage).filter((name) => name.startsWith('deckline.progress.broken-'))`;

try {
  // A first visit: nothing stored yet.
  await page.send('Page.navigate', { url });
  await waitFor('document.readyState === "complete"', 10000);
  await evaluate('localStorage.clear()');
  check(await open(url), 'the page draws 30 frames');
  const firstFrameMs = await evaluate('decklinePage.firstFrameMs');
  check(typeof firstFrameMs === 'number', `first frame ${Math.round(firstFrameMs)} ms after navigation`);
  const from = await evaluate('[decklinePage.frames, performance.now()]');
  await sleep(2000);
  const to = await evaluate('[decklinePage.frames, performance.now()]');
  const frameMs = (to[1] - from[1]) / Math.max(1, to[0] - from[0]);
  check(to[0] > from[0], `frames keep coming: ${to[0] - from[0]} in 2 s, ${frameMs.toFixed(1)} ms a frame`);
  check(/^Deckline - frame \d+$/.test(await evaluate('document.title')), 'the title counts the frames');
  check(await evaluate(`document.getElementById('loading').hidden`), 'the loading bar is gone');
  if (screenshot) {
    const { data } = await page.send('Page.captureScreenshot', { format: 'png' });
    writeFileSync(screenshot, Buffer.from(data, 'base64'));
    console.log(`     screenshot in ${screenshot}`);
    // The page at the sizes the desktop's pictures are taken at (scripts/shots): a phone in
    // portrait at one and two device pixels a CSS pixel, and a landscape screen. The canvas's
    // drawing buffer follows, one pixel per device pixel.
    for (const [width, height, deviceScaleFactor] of [[540, 960, 1], [540, 960, 2], [1920, 1080, 1]]) {
      await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor, mobile: false });
      const frames = await evaluate('decklinePage.frames');
      await waitFor(`decklinePage.frames >= ${frames + 10}`, 10000);
      const size = `${width * deviceScaleFactor}x${height * deviceScaleFactor}`;
      check(await evaluate(`(() => { const canvas = document.getElementById('canvas');
                                     return canvas.width + 'x' + canvas.height; })()`) === size,
            `the canvas draws ${size} pixels`);
      const shot = screenshot.replace(/\.png$/, '') + `-${size}.png`;
      const { data: pixels } = await page.send('Page.captureScreenshot', { format: 'png' });
      writeFileSync(shot, Buffer.from(pixels, 'base64'));
      console.log(`     screenshot in ${shot}`);
    }
    await page.send('Emulation.clearDeviceMetricsOverride');
    await waitFor('decklinePage.frames > 0 && innerWidth === 540', 5000);
  }

  // Two thumbs at once, then the mouse: each reaches the game as a finger of its own, at the
  // drawing buffer's pixel under it (origin bottom-left).
  await evaluate('decklinePage.fingers = []');
  const thumbs = [{ x: 100, y: 200, id: 1 }, { x: 300, y: 700, id: 2 }];
  await page.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: thumbs });
  await page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  for (const type of ['mousePressed', 'mouseReleased']) {
    await page.send('Input.dispatchMouseEvent', { type, x: 50, y: 60, button: 'left', clickCount: 1 });
  }
  await waitFor('decklinePage.fingers.length >= 3', 5000);
  const [ratio, height] = await evaluate('[devicePixelRatio, innerHeight]');
  const at = (x, y) => ({ x: (x + 0.5) * ratio, y: (height - y - 0.5) * ratio });
  const expected = [{ finger: 1, ...at(100, 200) }, { finger: 2, ...at(300, 700) }, { finger: 0, ...at(50, 60) }];
  const heard = await evaluate('decklinePage.fingers');
  const near = (a, b) => a.finger === b.finger && Math.abs(a.x - b.x) < 0.01 && Math.abs(a.y - b.y) < 0.01;
  check(heard.length === expected.length && heard.every((finger, i) => near(finger, expected[i])),
        `two touches and a click reach the game as fingers 1, 2 and 0: ${JSON.stringify(heard)}`);

  // The store the game opened is the browser store's own document, and a reload keeps it.
  const stored = JSON.parse((await evaluate(storedText)) ?? 'null');
  check(stored?.format === 'deckline-progress' && stored?.version === 1, 'progress is stored in localStorage');
  await evaluate(`(() => {
    const document = JSON.parse(${storedText});
    document.entries.DecklinePageTest = 7;
    localStorage.setItem('deckline.progress', JSON.stringify(document));
  })()`);
  check(await open(url), 'the page draws again after a reload');
  check(JSON.parse(await evaluate(storedText)).entries.DecklinePageTest === 7, 'progress is read back after a reload');
  check((await evaluate(brokenCopies)).length === 0, 'nothing was moved aside');

  // A damaged store: copied aside, one error in the console, fresh progress.
  const before = errors.length;
  await evaluate(`localStorage.setItem('deckline.progress', '{"format":"deckline-progress"')`);
  check(await open(url), 'the page draws over a damaged store');
  const copies = await evaluate(brokenCopies);
  check(copies.length === 1, 'the damaged store was copied aside');
  const damageErrors = errors.splice(before);
  check(damageErrors.length === 1 && /cannot be read \(it is not JSON\)/.test(damageErrors[0]),
        'one error says the store could not be read');
  check(JSON.parse(await evaluate(storedText)).entries.DecklinePageTest === undefined, 'progress starts afresh');

  // A browser without WebGL2: the message, and nothing loaded.
  const { identifier } = await page.send('Page.addScriptToEvaluateOnNewDocument', {
    source: `(() => {
      const real = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : real.call(this, kind, ...rest);
      };
    })()`,
  });
  await page.send('Page.navigate', { url });
  await waitFor('document.readyState === "complete"', 10000);
  await sleep(1000);
  check(await evaluate(`!document.getElementById('message').hidden &&
                        document.getElementById('message').textContent.includes('WebGL2')`),
        'without WebGL2 the page says so');
  check(await evaluate(`decklinePage.frames === 0 && typeof Module === 'undefined'`),
        'without WebGL2 the game is not even downloaded');
  await page.send('Page.removeScriptToEvaluateOnNewDocument', { identifier });
} catch (error) {
  failures.push(String(error));
  console.log(`FAIL ${error.stack ?? error}`);
} finally {
  check(errors.length === 0, 'no other error in the console' + errors.map((line) => '\n       ' + line).join(''));
  page.close();
  await browser.close();
}

if (failures.length > 0) {
  console.log(`page: ${failures.length} check(s) failed`);
  process.exit(1);
}
console.log('page: every check passed');
