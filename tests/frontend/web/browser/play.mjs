// The game played in a real browser (headless Chromium, software WebGL2), through touches only,
// as on a phone: the canvas shows the game; a tap on a card, at the place the page's test hook
// (window.decklineTest) gives for it, sends that card to the bar; the home button takes the
// player home; a level the bot wins (?autoplay) unlocks the next one, and after a reload the
// home screen shows it unlocked. Nothing goes to the console as an error on the way.
//
//   node play.mjs URL [FOLDER]     (FOLDER: where the screenshots go; none kept without it)
import path from 'node:path';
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

// Taps the first level's tutorial away once it has shown itself, as a player does.
async function dismissTutorial() {
  if ((await session.state()).tutorial === null) return true;
  if (!(await waitFor('decklineTest.state().tutorial?.ready', 10000))) return false;
  const [width, height] = await evaluate('[innerWidth, innerHeight]');
  await tap(width / 2, height / 2);
  return waitFor('decklineTest.state().tutorial === null', 5000);
}

async function goHome() {
  const home = (await session.state()).buttons.find((button) => button.name === 'home');
  if (!check(home !== undefined, 'the home button is on the page of play')) return false;
  await tap(home.x, home.y);
  return waitFor(`decklineTest.state().page === 'Home'`, 5000);
}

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

  check(await waitFor('decklineTest.state().cards.length >= 3', 10000), 'cards are in reach of a tap');
  await sleep(500); // the cards settle in their cells
  await session.screenshot(shot('play.png'));

  // A touch on a card sends it to the bar.
  state = await session.state();
  check(state.bar.cards.length === 0, 'the bar starts empty');
  const card = state.cards[0];
  await tap(card.x, card.y);
  check(await waitFor('decklineTest.state().bar.cards.length === 1 && decklineTest.state().bar.cards[0].landed', 5000),
        `a tap at (${Math.round(card.x)}, ${Math.round(card.y)}) puts one card in the bar`);
  state = await session.state();
  const landed = state.bar.cards[0];
  check(landed?.value === card.value, `the bar holds the tapped card: ${landed?.value} (tapped ${card.value})`);
  check(!state.cards.some((seen) => Math.hypot(seen.x - card.x, seen.y - card.y) < 2),
        'the tapped card has left its place on the board');
  await sleep(300);
  await session.screenshot(shot('tapped.png'));

  // The home button, by touch: the home screen, the second level locked.
  check(await goHome(), 'a tap on the home button shows the home screen');
  await sleep(500);
  await session.screenshot(shot('home-before.png'));
  state = await session.state();
  const lockedCell = state.home.find((cell) => cell.level === 1);
  check(lockedCell?.locked === true, 'the home screen shows the second level locked');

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
  check(await goHome(), 'the home screen again');
  await sleep(500);
  await session.screenshot(shot('home-after.png'));
  state = await session.state();
  const openCell = state.home.find((cell) => cell.level === 1);
  check(openCell?.locked === false, 'the home screen shows the second level unlocked');
} catch (error) {
  session.fail(error);
}
process.exit(await session.finish());
