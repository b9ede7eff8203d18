// The browser client: renders the forms the server describes, sends one request per user event and
// applies the changes it gets back. Generic: it knows controls, not screens.
import './grid.js';

import {h, kinds, layoutChildren, setText} from './controls.js';
import {installKeyQueue} from './key_queue.js';
import * as wire from './protocol.js';

const forms = new Map();  // form id -> FormView, in the order shown
const pendingBoxes = [];
let shownBox = null;
// Where the focus goes once the boxes are answered: a {form, control} the server asked for, or the
// element that had it before the first box.
let focusAfterBox = null;

function restoreFocus() {
  const target = focusAfterBox;
  focusAfterBox = null;
  if (!target) return;
  if (target instanceof Element)
    target.focus();
  else
    forms.get(target.form)?.focus(target.control);
}
let openMenu = null;

// ----------------------------------------------------------------- forms

kinds.form = {
  create(ctx, entry) {
    const p = entry.node.props;
    entry.kids = (entry.node.children || []).map((c) => ctx.build(c));
    entry.body = h('div', 'form-body');
    if (p.placement === 'page') {
      entry.el = h('main', 'form-page');
      entry.title = null;
      entry.el.append(entry.body);
    } else {
      entry.el = h('div', 'window');
      entry.el.setAttribute('role', 'dialog');
      const head = h('header', 'window-head');
      entry.title = h('h2', 'window-title');
      entry.title.id = `${ctx.id}-title`;
      entry.el.setAttribute('aria-labelledby', entry.title.id);
      entry.close = h('button', 'window-close', '×');
      entry.close.type = 'button';
      entry.close.addEventListener('click', () => ctx.sendForm('close'));
      head.append(entry.title, entry.close);
      head.addEventListener('pointerdown', (ev) => moveByHead(entry.el, head, ev));
      entry.el.append(head, entry.body);
    }
    return entry.el;
  },
  update(ctx, entry, p) {
    if (entry.title) setText(entry.title, p.caption || '');
    if (entry.close) entry.close.hidden = !p.closable;
    if (p.placement === 'page') document.title = p.caption || document.title;
    entry.el.style.inlineSize = p.width ? `min(${p.width}px, 96vw)` : '';
    layoutChildren(entry.body, entry.kids);
  },
  common: false,
};

// A floating window moves by its title bar, so that what it covers (the main form's sections, another
// window) can be reached without closing it. Its title bar never leaves the browser's window.
function moveByHead(win, head, ev) {
  if (ev.button !== 0 || ev.target.closest('button')) return;
  const [x0 = 0, y0 = 0] = (win.style.translate || '').split(' ').map((v) => parseFloat(v) || 0);
  const r = win.getBoundingClientRect();
  const keep = 80;  // pixels of the title bar left on screen at the sides
  const place = (e) => {
    const x =
      Math.min(Math.max(x0 + e.clientX - ev.clientX, keep - r.right + x0), window.innerWidth - keep - r.left + x0);
    const y =
      Math.min(Math.max(y0 + e.clientY - ev.clientY, y0 - r.top), window.innerHeight - head.offsetHeight - r.top + y0);
    win.style.translate = `${x}px ${y}px`;
  };
  head.setPointerCapture(ev.pointerId);
  head.addEventListener('pointermove', place);
  head.addEventListener('lostpointercapture', () => head.removeEventListener('pointermove', place), { once: true });
  ev.preventDefault();
}

class FormView {
  constructor(op) {
    this.id = op.form;
    this.modal = !!op.modal;
    this.nodes = new Map();
    this.values = new Map();
    this.root = this.build(op.tree);
    this.placement = op.tree.props.placement;
    if (this.placement === 'page') {
      this.host = this.root.el;
      document.getElementById('app').append(this.host);
    } else {
      this.host = h('div', this.modal ? 'window-layer modal' : 'window-layer');
      this.host.append(this.root.el);
      // A modal window stays in front: a window shown after it (the screen that opened a picker as it
      // started) goes behind it, where it waits for the answer.
      const windows = document.getElementById('windows');
      windows.insertBefore(this.host, this.modal ? null : windows.querySelector(':scope > .window-layer.modal'));
    }
    this.host.dataset.form = this.id;
  }

  build(node, parent = null) {
    const entry = { node, parent, kind: kinds[node.kind] };
    if (!entry.kind) {
      entry.el = h('div', 'unknown');
      console.warn('unknown control kind', node.kind);
      return entry;
    }
    if (node.name && node.kind !== 'form') this.nodes.set(node.name, entry);
    const saved = this.currentParent;
    this.currentParent = entry;
    entry.kind.create(this, entry);
    this.currentParent = saved;
    entry.el.dataset.name = node.name || '';
    this.apply(entry);
    return entry;
  }

  // Children are built while their parent is being created, so they learn it here.
  get buildParent() { return this.currentParent; }

  apply(entry) {
    const p = entry.node.props || {};
    if (entry.kind.common !== false) {
      const el = entry.el;
      el.hidden = p.visible === false;
      el.classList.toggle('is-disabled', p.enabled === false);
      if (p.hint)
        el.title = p.hint;
      else
        el.removeAttribute('title');
      el.dataset.align = p.align || 'none';
      el.style.inlineSize = p.width ? `${p.width}px` : '';
      el.style.blockSize = p.height ? `${p.height}px` : '';
      el.toggleAttribute('data-sized', !!p.height);
      if (p.popup)
        el.dataset.popup = p.popup;
      else
        delete el.dataset.popup;
    }
    entry.kind.update(this, entry, p);
  }

  idOf(entry) { return `${this.id}-${entry.node.name}`; }

  reachable(entry) {
    for (let e = entry; e; e = e.parent) {
      const p = e.node.props || {};
      if (p.visible === false || p.enabled === false) return false;
    }
    return true;
  }

  setValue(entry, value) { this.values.set(entry.node.name, value); }

  collect() {
    const out = [...this.values].map(([control, value]) => ({ control, value }));
    this.values.clear();
    return out;
  }

  send(entry, event, args) { return wire.sendEvent(this.id, entry.node.name, event, args, () => this.collect()); }

  sendForm(event, args = {}) { return wire.sendEvent(this.id, '', event, args, () => this.collect()); }

  // An event of the control that leaves its own typed value waiting for a later event (it may be half
  // typed); the form's other values go with it as usual.
  sendHoldingValue(entry, event) {
    const name = entry.node.name;
    return wire.sendEvent(this.id, name, event, {}, () => {
      const held = this.values.has(name);
      const value = this.values.get(name);
      this.values.delete(name);
      const out = this.collect();
      if (held) this.values.set(name, value);
      return out;
    });
  }

  // The name of the pressed key when the form binds it to one of its buttons ("" otherwise).
  boundKey(ev) {
    const name = keyName(ev);
    const keys = this.root.node.props.keys;
    return name && keys && Object.hasOwn(keys, name) ? name : '';
  }

  tick(entry) {
    // A tick waits for nothing: when the page is busy or a message is up, it is simply skipped.
    if (wire.isBusy() || shownBox || document.hidden) return;
    wire.sendEvent(this.id, entry.node.name, 'timer', {}, null);
  }

  upload(entry, file) { return wire.upload(this.id, entry.node.name, file); }

  showMenu(name, anchor, ev) { showMenu(this, name, anchor, ev); }

  setProps(name, props) {
    const entry = name ? this.nodes.get(name) : this.root;
    if (!entry) return;
    entry.node.props = props;
    this.values.delete(name);
    this.apply(entry);
    if (!name) return;
    // Disabling or hiding a container reaches its inputs.
    if (entry.kids) this.refreshInputs(entry);
  }

  refreshInputs(entry) {
    for (const kid of entry.kids || []) {
      if (kid.input) kid.kind.update(this, kid, kid.node.props);
      this.refreshInputs(kid);
    }
  }

  replaceTree(name, tree) {
    if (!name) {
      // The form itself keeps its element (the page or the window); its children are built anew.
      const root = this.root;
      for (const kid of root.kids) this.forget(kid);
      root.node = tree;
      this.currentParent = root;
      root.kids = (tree.children || []).map((c) => this.build(c, root));
      this.currentParent = null;
      this.apply(root);
      return;
    }
    const old = this.nodes.get(name);
    if (!old) return;
    this.forget(old);
    this.currentParent = old.parent;
    const fresh = this.build(tree, old.parent);
    this.currentParent = null;
    fresh.parent = old.parent;
    const list = old.parent?.kids;
    if (list) list[list.indexOf(old)] = fresh;
    old.el.replaceWith(fresh.el);
    if (old.parent) this.apply(old.parent);
  }

  forget(entry) {
    for (const kid of entry.kids || []) this.forget(kid);
    entry.kind?.dispose?.(entry);
    if (entry.node.name && entry.node.kind !== 'form') this.nodes.delete(entry.node.name);
  }

  focus(name) {
    const entry = this.nodes.get(name);
    const target = entry?.input || entry?.el;
    if (target && target.focus) requestAnimationFrame(() => target.focus());
  }

  focusFirst() {
    const first = this.root.el.querySelector(
      'input:not([disabled]):not([readonly]), select:not([disabled]), textarea:not([disabled]), [tabindex="0"]');
    if (first) requestAnimationFrame(() => first.focus());
  }

  destroy() {
    this.forget(this.root);
    this.host.remove();
  }
}

// Children of containers are built by the parent's create(); they need their parent entry.
const baseBuild = FormView.prototype.build;
FormView.prototype.build = function build(
  node, parent) { return baseBuild.call(this, node, parent ?? this.currentParent ?? null); };

function topForm() {
  const shown = [...forms.values()];
  for (let i = shown.length - 1; i >= 0; i--)
    if (shown[i].modal) return shown[i];
  return shown[shown.length - 1] || null;
}

function updateModality() {
  const top = topForm();
  const modalShown = top && top.modal;
  for (const f of forms.values()) {
    const blocked = modalShown && f !== top;
    f.host.inert = blocked || !!shownBox;
  }
  document.getElementById('app').inert = !!(modalShown || shownBox);
}

// ----------------------------------------------------------------- message boxes

function showNextBox() {
  if (shownBox || !pendingBoxes.length) return;
  const op = pendingBoxes.shift();
  if (!focusAfterBox) focusAfterBox = document.activeElement;
  const layer = h('div', 'box-layer');
  const box = h('div', `box box-${op.kind}`);
  box.setAttribute('role', op.kind === 'confirmation' ? 'alertdialog' : 'alertdialog');
  box.dir = op.dir;
  box.lang = op.dir === 'rtl' ? 'ar' : 'en';
  const icon = h('div', 'box-icon', { error: '!', warning: '!', confirmation: '?', information: 'i' }[op.kind] || 'i');
  icon.setAttribute('aria-hidden', 'true');
  const title = h('h2', 'box-title', op.title);
  title.id = `box-${op.box}-title`;
  const text = h('p', 'box-text', op.text);
  text.id = `box-${op.box}-text`;
  box.setAttribute('aria-labelledby', title.id);
  box.setAttribute('aria-describedby', text.id);
  const buttons = h('div', 'box-buttons');
  let defaultButton = null;
  const answer = (result) => {
    layer.remove();
    shownBox = null;
    updateModality();
    if (!pendingBoxes.length) restoreFocus();
    wire.sendBoxAnswer(op.box, result).then(() => {
      showNextBox();
    });
  };
  for (const b of op.buttons) {
    const btn = h('button', 'btn', b.caption);
    btn.type = 'button';
    btn.dataset.result = b.result;
    if (b.result === op.default) {
      btn.classList.add('btn-primary');
      defaultButton = btn;
    }
    btn.addEventListener('click', () => answer(b.result));
    buttons.append(btn);
  }
  // Escape is Cancel where the box offers it (in a save / discard / stay question that is "stay"), else No.
  const results = op.buttons.map((b) => b.result);
  const cancelResult = results.includes(2) ? 2 : results.find((r) => r === 7);
  box.addEventListener('keydown', (ev) => {
    if (ev.key === 'Escape' && cancelResult !== undefined) {
      ev.preventDefault();
      ev.stopPropagation();
      answer(cancelResult);
    }
  });
  const body = h('div', 'box-body');
  body.append(icon, h('div', 'box-content'));
  body.lastChild.append(title, text);
  box.append(body, buttons);
  layer.append(box);
  document.getElementById('boxes').append(layer);
  shownBox = layer;
  updateModality();
  (defaultButton || buttons.firstChild).focus();
}

// ----------------------------------------------------------------- popup menus

function closeMenu() {
  if (openMenu) openMenu.remove();
  openMenu = null;
}

function showMenu(view, name, anchor, ev) {
  closeMenu();
  const entry = view.nodes.get(name);
  if (!entry) return;
  const menu = h('div', 'menu');
  menu.setAttribute('role', 'menu');
  for (const item of entry.node.props.items || []) {
    if (item.separator) {
      menu.append(h('hr'));
      continue;
    }
    const b = h('button', 'menu-item', item.caption);
    b.type = 'button';
    b.setAttribute('role', 'menuitem');
    b.disabled = item.enabled === false;
    b.addEventListener('click', () => {
      closeMenu();
      view.send(entry, 'click', { item: item.id });
    });
    menu.append(b);
  }
  document.body.append(menu);
  const rect = anchor.getBoundingClientRect();
  const x =
    ev && ev.type === 'contextmenu' ? ev.clientX : (document.dir === 'rtl' ? rect.right - menu.offsetWidth : rect.left);
  const y = ev && ev.type === 'contextmenu' ? ev.clientY : rect.bottom + 4;
  menu.style.left = `${Math.max(4, Math.min(x, window.innerWidth - menu.offsetWidth - 4))}px`;
  menu.style.top = `${Math.max(4, Math.min(y, window.innerHeight - menu.offsetHeight - 4))}px`;
  openMenu = menu;
  menu.querySelector('button:not([disabled])')?.focus();
  menu.addEventListener('keydown', (e) => {
    const items = [...menu.querySelectorAll('button:not([disabled])')];
    const at = items.indexOf(document.activeElement);
    if (e.key === 'ArrowDown') items[(at + 1) % items.length]?.focus();
    if (e.key === 'ArrowUp') items[(at - 1 + items.length) % items.length]?.focus();
    if (e.key === 'Escape') {
      closeMenu();
      anchor.focus?.();
    }
    e.preventDefault();
    if (e.key === 'Enter') document.activeElement.click();
  });
}

document.addEventListener('pointerdown', (ev) => {
  if (openMenu && !openMenu.contains(ev.target)) closeMenu();
  dismissMenuPanels(ev.target);
});

// ----------------------------------------------------------------- menu panels

// A page's drop-down of buttons (a panel of style "menu": the main form's sections) lies in front of the
// windows while shown; a press outside it, or Escape, tells the server the user dismissed it. Gives whether
// one was shown.
function dismissMenuPanels(pressed = null) {
  let dismissed = false;
  for (const view of forms.values()) {
    if (view.host.inert) continue;
    for (const entry of view.nodes.values()) {
      const p = entry.node.props;
      if (entry.node.kind !== 'panel' || p.style !== 'menu' || !(p.events || []).includes('close')) continue;
      if (entry.el.hidden || !entry.el.isConnected || (pressed && entry.el.contains(pressed))) continue;
      entry.el.hidden = true;  // at once: the server's answer hides it for good
      view.send(entry, 'close');
      dismissed = true;
    }
  }
  return dismissed;
}

document.addEventListener('contextmenu', (ev) => {
  const host = ev.target.closest('[data-popup]');
  const formEl = ev.target.closest('[data-form]');
  if (!host || !formEl) return;
  const view = forms.get(formEl.dataset.form);
  if (!view || view.host.inert) return;
  ev.preventDefault();
  // Let the row selection reach the server before the menu's own event.
  setTimeout(() => view.showMenu(host.dataset.popup, host, ev), 0);
});

// ----------------------------------------------------------------- keyboard

// The server's name of a key press: "F8", "Ctrl+Delete", "Alt+S"; "" for keys a form cannot bind.
function keyName(ev) {
  let key = ev.key;
  if (/^Key[A-Z]$/.test(ev.code))
    key = ev.code.slice(3);
  else if (/^Digit[0-9]$/.test(ev.code))
    key = ev.code.slice(5);
  else if (key === 'Esc')
    key = 'Escape';
  else if (key === 'Del')
    key = 'Delete';
  if (!/^([A-Z0-9]|F[1-9]|F1[0-2]|Escape|Enter|Delete|Insert)$/.test(key)) return '';
  return (ev.ctrlKey ? 'Ctrl+' : '') + (ev.altKey ? 'Alt+' : '') + (ev.shiftKey ? 'Shift+' : '') + key;
}

// The form a key press belongs to: the one holding the focus, unless a modal window or a box covers it.
function formOfKey(ev) {
  const el = ev.target.closest?.('[data-form]');
  const view = el && forms.get(el.dataset.form);
  return view && !view.host.inert ? view : topForm();
}

function focusables(root) {
  return [...root.querySelectorAll('input, select, textarea, button, [tabindex="0"]')].filter(
    (el) => !el.disabled && el.offsetParent !== null && el.tabIndex >= 0 && !el.closest('.window-head'));
}

// Tab and Shift+Tab go round the fields of the window that has the user's attention (a message box, a
// modal form) instead of leaving it for the page behind or the browser's own bar.
function keepTabInside(ev, root) {
  const list = focusables(root);
  if (!list.length) return;
  const at = list.indexOf(document.activeElement);
  let next = null;
  if (at < 0)
    next = ev.shiftKey ? list[list.length - 1] : list[0];
  else if (ev.shiftKey && at === 0)
    next = list[list.length - 1];
  else if (!ev.shiftKey && at === list.length - 1)
    next = list[0];
  if (next) {
    next.focus();
    ev.preventDefault();
  }
}

installKeyQueue(() => shownBox, (el) => focusables(el.closest?.('.box, .window-layer.modal .window') || document.body));

document.addEventListener('keydown', (ev) => {
  if (ev.key === 'Tab' && !ev.defaultPrevented) {
    if (shownBox)
      keepTabInside(ev, shownBox);
    else if (topForm()?.modal)
      keepTabInside(ev, topForm().root.el);
  }
  if (shownBox || ev.defaultPrevented) return;
  const top = topForm();
  if (!top) return;
  // Escape takes away a drop-down shown in front of the windows before it reaches any window.
  if (ev.key === 'Escape' && !openMenu && dismissMenuPanels()) {
    ev.preventDefault();
    return;
  }
  // A key the form binds is a click of its button, wherever the focus is in the form; the server
  // checks the button as it checks a click.
  const owner = openMenu ? null : formOfKey(ev);
  const bound = owner?.boundKey(ev);
  if (bound) {
    ev.preventDefault();
    if (!ev.repeat) owner.sendForm('key', { key: bound });
    return;
  }
  if (ev.key === 'Escape') {
    if (openMenu) return;
    const cancel = top.root.el.querySelector('button[data-cancel="1"]:not([disabled])');
    if (cancel)
      cancel.click();
    else if (top.root.node.props.closable)
      top.sendForm('close');
    ev.preventDefault();
    return;
  }
  if (ev.key !== 'Enter') return;
  const t = ev.target;
  const defaultButton = top.root.el.querySelector('button[data-default="1"]:not([disabled])');
  const view = formOfKey(ev);
  const entry = view?.nodes.get(t.closest?.('[data-name]')?.dataset.name);
  // Enter in a box that names its button (a search box's Find) presses that button.
  const pressed = !ev.ctrlKey && entry?.node.props.enterPresses && view.nodes.get(entry.node.props.enterPresses);
  if (pressed) {
    ev.preventDefault();
    if (pressed.el.tagName === 'BUTTON' && !pressed.el.disabled) pressed.el.click();
    return;
  }
  // Enter in a password box, or on a read-only list's highlighted row (a picker), is the form's OK; in a
  // list edited in place it is no OK.
  const pickList = t.getAttribute('role') === 'grid' && !entry?.node.props.editable;
  if ((t.tagName === 'INPUT' && t.type === 'password') || pickList) {
    if (defaultButton) {
      pressDefault(defaultButton);
      ev.preventDefault();
      return;
    }
  }
  if (ev.ctrlKey) {
    if (defaultButton) pressDefault(defaultButton);
    ev.preventDefault();
    return;
  }
  // Enter moves on to the next field (a check box too), as in the desktop screens.
  if ((t.tagName === 'INPUT' && !t.classList.contains('cell-input')) || t.tagName === 'SELECT') {
    // After the last field, Enter presses the form's default button (a dialog's OK, a record's Save) when
    // it has one.
    const list = focusables(top.root.el);
    const rest = list.slice(list.indexOf(t) + 1);
    const nextField = rest.find((el) => el.tagName !== 'BUTTON');
    if (nextField)
      nextField.focus();
    else if (defaultButton)
      pressDefault(defaultButton);
    else
      rest[0]?.focus();
    ev.preventDefault();
  }
});

// A default button pressed by a key: the box being typed in is left first, so that its change reaches the
// server before the click (a record's Save then stores what was typed last), and then taken again.
function pressDefault(button) {
  const active = document.activeElement;
  const typing = active && active !== button && ['INPUT', 'TEXTAREA', 'SELECT'].includes(active.tagName);
  if (typing) active.blur();
  button.click();
  if (typing && active.isConnected) active.focus();
}

// ----------------------------------------------------------------- applying changes

let toastTimer = null;
function toast(text) {
  let el = document.querySelector('.toast');
  if (!el) {
    el = h('div', 'toast');
    el.setAttribute('role', 'status');
    document.body.append(el);
  }
  el.textContent = text;
  el.hidden = false;
  clearTimeout(toastTimer);
  toastTimer = setTimeout(() => {
    el.hidden = true;
  }, 4000);
}

function setLanguage(lang, dir) {
  document.documentElement.lang = lang;
  document.documentElement.dir = dir;
  const arabic = lang === 'ar';
  document.querySelector('.connection-title').textContent = arabic ? 'خطأ في الاتصال' : 'Connection Error';
  document.querySelector('.connection-text').textContent = arabic ? 'جارٍ إعادة المحاولة...' : 'Retrying...';
}

function applyAnswer(answer) {
  if (!answer) return;
  if (answer.ok === false && answer.reason) {
    console.warn('refused:', answer.reason);
    const entry = answer.control && forms.get(answer.form)?.nodes.get(answer.control);
    if (entry?.input) {
      // A value the server would not take: it stays in the field, marked, with the reason.
      entry.input.setAttribute('aria-invalid', 'true');
      forms.get(answer.form).setValue(entry, entry.input.value);
      forms.get(answer.form).focus(answer.control);
    }
    toast(
      answer.message ||
      (document.documentElement.lang === 'ar' ? 'لم يُقبل هذا الإجراء.' : `Not accepted: ${answer.reason}`));
  }
  let focusLater = null;
  let newWindow = null;
  for (const op of answer.changes || []) {
    const view = forms.get(op.form);
    switch (op.op) {
      case 'form': {
        if (view) view.destroy();
        const fresh = new FormView(op);
        forms.delete(op.form);
        forms.set(op.form, fresh);
        if (fresh.placement !== 'page') newWindow = fresh;
        break;
      }
      case 'close':
        if (view) {
          view.destroy();
          forms.delete(op.form);
        }
        break;
      case 'set':
        view?.setProps(op.control, op.props);
        break;
      case 'tree':
        view?.replaceTree(op.control, op.tree);
        break;
      case 'box':
        pendingBoxes.push(op);
        break;
      case 'open':
        window.open(op.url, '_blank', 'noopener');
        break;
      case 'focus':
        focusLater = op;
        break;
      case 'lang':
        setLanguage(op.lang, op.dir);
        break;
      case 'restart':
        location.reload();
        return;
      default:
        console.warn('unknown change', op.op);
    }
  }
  updateModality();
  if (focusLater && (shownBox || pendingBoxes.length))
    focusAfterBox = focusLater;
  else if (focusLater)
    forms.get(focusLater.form)?.focus(focusLater.control);
  else if (newWindow)
    newWindow.focusFirst();
  showNextBox();
}

wire.setChangeHandler(applyAnswer);

async function boot() {
  const answer = await wire.start();
  wire.setToken(answer.token);
  setLanguage(answer.lang, answer.dir);
  if (answer.title) document.title = answer.title;
  applyAnswer(answer);
  document.body.classList.add('ready');
}

boot();
