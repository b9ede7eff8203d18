// Keys typed while an event is on its way to the server wait for its answer and are then pressed again, in
// order, on whatever has the focus by then. A fast typist loses nothing: the answer may redraw the grid row
// being typed in, move the focus or open a window, and the keys typed meanwhile go on from there.
// A message box that the answer brings stops the replay: the keys typed before the user could read it are
// dropped rather than answering it unseen.
import * as wire from './protocol.js';

const waiting = [];
let currentBox = () => null;
let focusables = () => [];

// Keys left to the browser even while waiting: modifiers alone, and the clipboard and undo keys, whose
// effect a replay could not repeat.
const passThrough =
  new Set(['Shift', 'Control', 'Alt', 'Meta', 'AltGraph', 'CapsLock', 'NumLock', 'Dead', 'Process', 'Unidentified']);
const clipboardLetters = new Set(['c', 'v', 'x', 'z', 'y']);

function held(ev) {
  if (!ev.isTrusted || ev.isComposing || passThrough.has(ev.key)) return false;
  if ((ev.ctrlKey || ev.metaKey) && clipboardLetters.has(ev.key.toLowerCase())) return false;
  return wire.isBusy() || waiting.length > 0;
}

function editable(el) { return (el.tagName === 'INPUT' || el.tagName === 'TEXTAREA') && !el.readOnly && !el.disabled; }

// What the browser does itself with a key no handler took, for the keys a typist uses.
function browserDefault(target, k) {
  const plain = !k.ctrlKey && !k.metaKey && !k.altKey;
  if (editable(target)) {
    if (plain && k.key.length === 1) return document.execCommand('insertText', false, k.key);
    if (plain && k.key === 'Enter' && target.tagName === 'TEXTAREA')
      return document.execCommand('insertText', false, '\n');
    if (k.key === 'Backspace') return document.execCommand('delete');
    if (k.key === 'Delete') return document.execCommand('forwardDelete');
    if ((k.ctrlKey || k.metaKey) && k.key.toLowerCase() === 'a') return target.select();
  }
  if (k.key === 'Tab') {
    const list = focusables(target);
    const at = list.indexOf(target);
    const next = list[(at + (k.shiftKey ? -1 : 1) + list.length) % list.length];
    return next?.focus();
  }
  if ((k.key === 'Enter' || k.key === ' ') && target.tagName === 'BUTTON') return target.click();
  if (k.key === ' ' && target.tagName === 'INPUT' && ['checkbox', 'radio'].includes(target.type)) return target.click();
  return undefined;
}

function press(k) {
  const target = document.activeElement || document.body;
  const ev = new KeyboardEvent('keydown', {
    key: k.key,
    code: k.code,
    shiftKey: k.shiftKey,
    ctrlKey: k.ctrlKey,
    altKey: k.altKey,
    metaKey: k.metaKey,
    bubbles: true,
    cancelable: true,
    composed: true,
  });
  if (target.dispatchEvent(ev)) browserDefault(target, k);
}

function replay() {
  while (waiting.length && !wire.isBusy()) {
    const k = waiting.shift();
    const box = currentBox();
    if (box && box !== k.box) {
      waiting.length = 0;
      return;
    }
    press(k);
  }
}

// boxShown() gives the message box on screen (null when none); focusablesOf(element) the fields and buttons
// that Tab goes round from that element.
export function installKeyQueue(boxShown, focusablesOf) {
  currentBox = boxShown;
  focusables = focusablesOf;
  // Capturing on the window: the key is taken before any handler of the page sees it.
  window.addEventListener('keydown', (ev) => {
    if (!held(ev)) return;
    ev.preventDefault();
    ev.stopImmediatePropagation();
    waiting.push({
      key: ev.key,
      code: ev.code,
      shiftKey: ev.shiftKey,
      ctrlKey: ev.ctrlKey,
      altKey: ev.altKey,
      metaKey: ev.metaKey,
      box: currentBox(),
    });
  }, true);
  // The answer's focus changes are made on the next frame; the keys follow them.
  wire.setIdleHandler(() => requestAnimationFrame(replay));
}
