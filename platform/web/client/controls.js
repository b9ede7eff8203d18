// Renderers: one per control kind. create() builds the element from the server's description,
// update() applies a new set of properties (a "set" change) in place, so focus and typing survive.
// The renderers know nothing of the application: they show what the server describes.

import {setText} from './bidi.js';

// An element with its class and text (numbers and the like in it isolated left to right, bidi.js).
const h = (tag, cls, text) => {
  const el = document.createElement(tag);
  if (cls) el.className = cls;
  if (text !== undefined) setText(el, text);
  return el;
};

function setDisabled(input, p, ctx, entry) { input.disabled = p.enabled === false || !ctx.reachable(entry); }

// Children of a container: docked by alignment (top, bottom, left, right, client), the rest flowing.
export function layoutChildren(container, entries) {
  // Moving elements would take the focus away from a field being typed in: lay out only when the
  // children or their alignments changed.
  const key = entries.map((e) => `${e.node.name}:${e.node.props.align || ''}`).join('|');
  if (container.layoutKey === key && entries.every((e) => container.contains(e.el))) return;
  container.layoutKey = key;
  container.replaceChildren();
  const docked = entries.some((e) => e.node.props.align && e.node.props.align !== 'none');
  container.classList.toggle('dock', docked);
  container.classList.toggle('flow', !docked);
  if (!docked) {
    entries.forEach((e) => container.append(e.el));
    return;
  }
  const of = (a) => entries.filter((e) => (e.node.props.align || 'none') === a).map((e) => e.el);
  const middle = h('div', 'dock-middle');
  const client = of('client');
  const loose = of('none');
  middle.append(...of('left'));
  if (client.length) middle.append(...client);
  if (loose.length) {
    const flow = h('div', client.length ? 'flow' : 'flow dock-fill');
    flow.append(...loose);
    middle.append(flow);
  }
  // The first right-docked child sits at the far end, the first bottom-docked at the very bottom.
  middle.append(...of('right').reverse());
  container.append(...of('top'), middle, ...of('bottom').reverse());
}

function buildChildren(ctx, node) { return (node.children || []).map((child) => ctx.build(child)); }

// ----------------------------------------------------------------- kinds

const kinds = {};

kinds.panel = {
  create(ctx, entry) {
    const el = h('section', 'panel');
    entry.el = el;
    entry.body = h('div', 'panel-body');
    entry.kids = buildChildren(ctx, entry.node);
    return el;
  },
  update(ctx, entry, p) {
    const { el } = entry;
    el.className = `panel panel-${p.style || 'plain'}`;
    el.replaceChildren();
    if (p.caption && p.style === 'title') {
      el.append(h('h1', 'panel-title', p.caption));
    } else if (p.caption) {
      el.append(h('div', 'panel-caption', p.caption));
    }
    el.append(entry.body);
    entry.body.classList.toggle('vertical', !!p.vertical);
    layoutChildren(entry.body, entry.kids);
    entry.body.classList.toggle('columns', !!p.gridColumns);
    if (p.gridColumns) entry.body.style.setProperty('--grid-columns', p.gridColumns);
  },
};

kinds.tab = {
  create(ctx, entry) {
    entry.el = h('div', 'tab-sheet');
    entry.el.setAttribute('role', 'tabpanel');
    entry.kids = buildChildren(ctx, entry.node);
    return entry.el;
  },
  update(ctx, entry) { layoutChildren(entry.el, entry.kids); },
};

kinds.fieldgrid = {
  create(ctx, entry) {
    entry.el = h('div', 'field-grid');
    entry.kids = buildChildren(ctx, entry.node);
    return entry.el;
  },
  update(ctx, entry, p) {
    const { el } = entry;
    el.style.setProperty('--columns', p.columns || 1);
    el.replaceChildren();
    const wide = new Set(p.wide || []);
    const kids = entry.kids;
    const captionAt = (i) =>
      kids[i]?.node.kind === 'label' && kids[i + 1] && kids[i].node.name === `lbl_${kids[i + 1].node.name}`;
    // A button added right after a field (a date's "..." picker) belongs to that field: it shares the field's
    // cell, so that it does not take the next caption's place and push every later pair out of its column.
    let holder = null;
    kids.forEach((kid, i) => {
      const name = kid.node.name;
      kid.el.style.gridColumn = '';
      const isButton = kid.node.kind === 'button' || kid.node.kind === 'speedbutton';
      if (isButton && !wide.has(name) && (holder || (i >= 2 && captionAt(i - 2) && !wide.has(kids[i - 1].node.name)))) {
        if (!holder) {
          holder = h('div', 'field-with-button');
          kids[i - 1].el.replaceWith(holder);
          holder.append(kids[i - 1].el);
        }
        holder.append(kid.el);
        return;
      }
      holder = null;
      if (wide.has(name)) {
        const prev = entry.kids[i - 1];
        const captioned = prev && wide.has(prev.node.name) && prev.node.name === `lbl_${name}`;
        if (name.startsWith('lbl_') && entry.kids[i + 1] && `lbl_${entry.kids[i + 1].node.name}` === name) {
          kid.el.style.gridColumn = '1';
        } else {
          kid.el.style.gridColumn = captioned ? '2 / -1' : '1 / -1';
        }
      }
      // A field's caption names its input, so a click on it focuses the field.
      if (kid.node.kind === 'label' && name.startsWith('lbl_')) {
        const field = entry.kids[i + 1];
        if (field && `lbl_${field.node.name}` === name && field.input) kid.el.htmlFor = field.input.id;
        kid.el.classList.add('field-caption');
      }
      el.append(kid.el);
    });
  },
};

kinds.label = {
  create(ctx, entry) {
    entry.el = h('label', 'label');
    return entry.el;
  },
  update(ctx, entry, p) {
    const { el } = entry;
    setText(el, p.caption || '');
    el.className = `label label-${p.style || 'normal'}`;
    el.classList.toggle(
      'field-caption', entry.node.name.startsWith('lbl_') && el.parentElement?.classList.contains('field-grid'));
    el.style.textAlign = p.textAlign || '';
    el.classList.toggle('wrap', !!p.wrap);
  },
};

function glyph(src) {
  const img = h('img', 'glyph');
  img.alt = '';
  img.src = src;
  img.onerror = () => {
    img.hidden = true;
  };
  return img;
}

function buttonKind(cls) {
  return {
    create(ctx, entry) {
      const el = h('button', cls);
      el.type = 'button';
      entry.el = el;
      entry.input = el;
      el.addEventListener('click', (ev) => {
        const p = entry.node.props;
        if (p.menu) {
          ctx.showMenu(p.menu, el, ev);
          return;
        }
        ctx.send(entry, 'click');
      });
      return el;
    },
    update(ctx, entry, p) {
      const { el } = entry;
      el.replaceChildren();
      if (p.glyph) el.append(glyph(p.glyph));
      if (!p.glyphOnly)
        el.append(h('span', 'caption', p.caption || ''));
      else
        el.setAttribute('aria-label', p.caption || '');
      if (p.glyphOnly && !p.hint) el.title = p.caption || '';
      el.classList.toggle('is-default', !!p.default);
      el.classList.toggle('is-down', !!p.down);
      el.setAttribute('aria-pressed', p.down ? 'true' : 'false');
      el.dataset.cancel = p.cancel ? '1' : '';
      el.dataset.default = p.default ? '1' : '';
      setDisabled(el, p, ctx, entry);
    },
  };
}
kinds.button = buttonKind('btn');
kinds.speedbutton = buttonKind('btn btn-speed');

// What each edit kind lets through, key by key (the server checks the whole value again).
const keyFilters = {
  integer: /^-?\d*$/,
  amount: /^-?\d*(\.\d{0,4})?$/,
  date: /^[\d/.-]*$/,
  time: /^[\d:]*$/,
  digits: /^\d*$/,
};
const fullChecks = {
  integer: /^-?\d+$/,
  amount: /^-?\d{1,15}(\.\d{1,4})?$/,
  date: /^\d{1,4}[/.-]\d{1,2}[/.-]\d{1,4}$/,
  time: /^\d{1,2}:\d{2}$/,
  digits: /^\d+$/,
};

function editKind(multi) {
  return {
    create(ctx, entry) {
      const p = entry.node.props;
      const input = multi ? h('textarea', 'input') : h('input', 'input');
      if (!multi) input.type = p.type === 'password' ? 'password' : 'text';
      input.id = ctx.idOf(entry);
      input.autocomplete = 'off';
      entry.el = input;
      entry.input = input;
      let before = '';
      input.addEventListener('beforeinput', () => {
        before = input.value;
      });
      input.addEventListener('input', () => {
        const q = entry.node.props;
        const filter = keyFilters[q.filter || q.type];
        if (filter && !filter.test(input.value)) {
          input.value = before;  // refused key: the field stays as it was
          input.classList.add('refused');
          setTimeout(() => input.classList.remove('refused'), 250);
          return;
        }
        input.removeAttribute('aria-invalid');
        ctx.setValue(entry, input.value);
        if (q.live && (q.events || []).includes('change'))
          ctx.send(entry, 'change');
        else if (!entry.typing && (q.events || []).includes('typing')) {
          // The first keystroke: the server starts editing the record (its Save opens at once); the text,
          // perhaps half typed, waits for the change.
          entry.typing = true;
          ctx.sendHoldingValue(entry, 'typing');
        }
      });
      input.addEventListener('change', () => {
        entry.typing = false;
        const q = entry.node.props;
        const check = fullChecks[q.filter || q.type];
        if (check && input.value !== '' && !check.test(input.value)) input.setAttribute('aria-invalid', 'true');
        if (!q.live && (q.events || []).includes('change')) ctx.send(entry, 'change');
      });
      return input;
    },
    update(ctx, entry, p) {
      const input = entry.input;
      entry.typing = false;  // the server has shown the box again: the next keystroke is a first one
      if ('text' in p && input.value !== p.text) input.value = p.text;
      input.readOnly = !!p.readOnly;
      if (p.maxLength)
        input.maxLength = p.maxLength;
      else
        input.removeAttribute('maxlength');
      input.placeholder = p.placeholder || p.pattern || '';
      // Numbers, dates and times read left to right even in Arabic screens.
      const numeric = ['integer', 'amount', 'date', 'time'].includes(p.type) || p.filter === 'digits';
      input.dir = numeric ? 'ltr' : p.rtl ? 'rtl' : 'auto';
      if (numeric) input.inputMode = p.type === 'amount' ? 'decimal' : 'numeric';
      input.classList.toggle('numeric', numeric);
      if (multi) input.rows = p.rows || 4;
      setDisabled(input, p, ctx, entry);
    },
  };
}
kinds.edit = editKind(false);
kinds.memo = editKind(true);

kinds.checkbox = {
  create(ctx, entry) {
    const el = h('label', 'check');
    const input = h('input');
    input.type = 'checkbox';
    input.id = ctx.idOf(entry);
    el.append(input, h('span'));
    entry.el = el;
    entry.input = input;
    input.addEventListener('change', () => {
      if (entry.node.props.readOnly) {
        input.checked = !input.checked;
        return;
      }
      entry.node.props.checked = input.checked;  // a later redraw shows what the server now holds
      ctx.setValue(entry, input.checked);
      if ((entry.node.props.events || []).includes('change')) ctx.send(entry, 'change');
    });
    return el;
  },
  update(ctx, entry, p) {
    entry.input.checked = !!p.checked;
    setText(entry.el.lastChild, p.caption || '');
    setDisabled(entry.input, p, ctx, entry);
  },
};

kinds.radiogroup = {
  create(ctx, entry) {
    entry.el = h('fieldset', 'radio-group');
    return entry.el;
  },
  update(ctx, entry, p) {
    const { el } = entry;
    el.replaceChildren();
    if (p.caption) el.append(h('legend', '', p.caption));
    el.style.setProperty('--columns', p.columns || 1);
    const group = ctx.idOf(entry);
    (p.items || []).forEach((text, i) => {
      const label = h('label', 'radio');
      const input = h('input');
      input.type = 'radio';
      input.name = group;
      input.value = String(i);
      input.checked = i === p.index;
      input.disabled = p.enabled === false || !ctx.reachable(entry);
      input.addEventListener('change', () => {
        // Kept in the props too: a later redraw (the group's page shown again) must show this choice,
        // which the server holds now, not the one it last sent.
        p.index = i;
        ctx.setValue(entry, i);
        if ((entry.node.props.events || []).includes('change')) ctx.send(entry, 'change');
      });
      if (i === 0) entry.input = input;
      label.append(input, h('span', '', text));
      el.append(label);
    });
  },
};

function fillSelect(select, options, selected, allowEmpty) {
  select.replaceChildren();
  if (allowEmpty) select.append(new Option('', ''));
  options.forEach(([value, text]) => select.append(new Option(text, value)));
  select.value = selected;
}

kinds.combo = {
  create(ctx, entry) {
    const p = entry.node.props;
    if (p.editable) {
      const input = h('input', 'input');
      input.id = ctx.idOf(entry);
      const list = h('datalist');
      list.id = `${input.id}-list`;
      input.setAttribute('list', list.id);
      const wrap = h('span', 'combo-editable');
      wrap.append(input, list);
      entry.el = wrap;
      entry.input = input;
      input.addEventListener('input', () => {
        const items = entry.node.props.items || [];
        const i = items.indexOf(input.value);
        ctx.setValue(entry, i >= 0 ? i : input.value);
      });
      input.addEventListener('change', () => {
        if ((entry.node.props.events || []).includes('change')) ctx.send(entry, 'change');
      });
    } else {
      const select = h('select', 'input');
      select.id = ctx.idOf(entry);
      entry.el = select;
      entry.input = select;
      select.addEventListener('change', () => {
        ctx.setValue(entry, Number(select.value));
        if ((entry.node.props.events || []).includes('change')) ctx.send(entry, 'change');
      });
    }
    return entry.el;
  },
  update(ctx, entry, p) {
    const items = p.items || [];
    if (p.editable) {
      const list = entry.el.lastChild;
      list.replaceChildren(...items.map((t) => new Option(t)));
      entry.input.value = p.index >= 0 ? items[p.index] : p.text || '';
    } else {
      fillSelect(entry.input, items.map((t, i) => [String(i), t]), String(p.index ?? -1), p.index < 0);
    }
    setDisabled(entry.input, p, ctx, entry);
  },
};

kinds.lookup = {
  create(ctx, entry) {
    const select = h('select', 'input');
    select.id = ctx.idOf(entry);
    entry.el = select;
    entry.input = select;
    select.addEventListener('change', () => {
      ctx.setValue(entry, select.value);
      if ((entry.node.props.events || []).includes('change')) ctx.send(entry, 'change');
    });
    return select;
  },
  update(ctx, entry, p) {
    fillSelect(entry.input, p.options || [], p.key || '', p.allowEmpty || !p.key);
    setDisabled(entry.input, p, ctx, entry);
  },
};

kinds.image = {
  create(ctx, entry) {
    const el = h('figure', 'image');
    entry.img = h('img');
    entry.img.alt = '';
    entry.file = h('input');
    entry.file.type = 'file';
    entry.file.accept = 'image/png,image/jpeg,image/gif,image/bmp';
    entry.file.hidden = true;
    entry.pick = h('button', 'btn btn-small');
    entry.pick.type = 'button';
    entry.pick.addEventListener('click', () => entry.file.click());
    entry.file.addEventListener('change', () => {
      const f = entry.file.files[0];
      if (f) ctx.upload(entry, f);
      entry.file.value = '';
    });
    el.append(entry.img, entry.file, entry.pick);
    entry.el = el;
    return el;
  },
  update(ctx, entry, p) {
    entry.img.hidden = !p.src;
    if (p.src) entry.img.src = p.src;
    // The size is the picture's; the upload button goes below it.
    entry.el.style.inlineSize = '';
    entry.el.style.blockSize = '';
    entry.img.style.inlineSize = p.width ? `${p.width}px` : '';
    entry.img.style.blockSize = p.height ? `${p.height}px` : '';
    entry.img.classList.toggle('stretch', !!p.stretch);
    entry.pick.hidden = !p.upload;
    entry.pick.textContent = p.uploadCaption || '';
    entry.pick.disabled = p.enabled === false || !ctx.reachable(entry);
  },
};

kinds.upload = {
  create(ctx, entry) {
    const el = h('div', 'upload');
    entry.file = h('input');
    entry.file.type = 'file';
    entry.file.hidden = true;
    entry.pick = h('button', 'btn');
    entry.pick.type = 'button';
    entry.name = h('span', 'upload-name');
    entry.pick.addEventListener('click', () => entry.file.click());
    entry.file.addEventListener('change', async () => {
      const f = entry.file.files[0];
      entry.file.value = '';
      if (!f) return;
      entry.name.textContent = `${entry.node.props.uploading} ${f.name}`;
      const answer = await ctx.upload(entry, f);
      if (answer && answer.ok) {
        entry.name.textContent = f.name;
        delete entry.name.dataset.empty;
      } else {
        entry.name.textContent = entry.node.props.noFile || '';
        entry.name.dataset.empty = '1';
      }
    });
    el.append(entry.file, entry.pick, entry.name);
    entry.el = el;
    entry.input = entry.pick;
    return el;
  },
  update(ctx, entry, p) {
    entry.pick.textContent = p.browse || p.caption || '';
    entry.pick.title = p.caption || '';
    entry.file.accept = (p.accept || []).join(',');
    if (!entry.name.textContent || entry.name.dataset.empty) {
      entry.name.textContent = p.noFile || '';
      entry.name.dataset.empty = '1';
    }
    entry.pick.disabled = p.enabled === false || !ctx.reachable(entry);
  },
};

kinds.frame = {
  create(ctx, entry) {
    entry.el = h('iframe', 'frame');
    entry.el.title = entry.node.name;
    return entry.el;
  },
  update(ctx, entry, p) {
    const url = p.url || 'about:blank';
    if (entry.el.getAttribute('src') !== url) entry.el.src = url;
  },
};

kinds.timer = {
  create(ctx, entry) {
    entry.el = h('span', 'timer');
    entry.el.hidden = true;
    return entry.el;
  },
  update(ctx, entry, p) {
    clearInterval(entry.interval);
    entry.interval = null;
    if (p.enabled === false || p.visible === false) return;
    entry.interval = setInterval(() => ctx.tick(entry), p.interval || 1000);
  },
  dispose(entry) { clearInterval(entry.interval); },
  common: false,
};

kinds.menu = {
  create(ctx, entry) {
    entry.el = h('span', 'menu-holder');
    entry.el.hidden = true;
    return entry.el;
  },
  update() {},
  common: false,
};

kinds.tree = {
  create(ctx, entry) {
    const el = h('div', 'tree');
    el.setAttribute('role', 'tree');
    el.tabIndex = 0;
    entry.el = el;
    entry.input = el;
    el.addEventListener('keydown', (ev) => {
      const items = [...el.querySelectorAll('.tree-item')].filter((i) => i.offsetParent);
      const at = items.findIndex((i) => i.dataset.id === entry.node.props.selected);
      const down = ev.key === 'ArrowDown';
      if (down || ev.key === 'ArrowUp') {
        const next = items[Math.max(0, Math.min(items.length - 1, at + (down ? 1 : -1)))];
        if (next) next.click();
        ev.preventDefault();
      } else if (ev.key === 'Enter' && (entry.node.props.events || []).includes('dblclick')) {
        ctx.send(entry, 'dblclick');
        ev.preventDefault();
      }
    });
    return el;
  },
  update(ctx, entry, p) {
    const { el } = entry;
    const byParent = new Map();
    (p.nodes || []).forEach((n) => {
      const k = n.parent || '';
      if (!byParent.has(k)) byParent.set(k, []);
      byParent.get(k).push(n);
    });
    const select = (id) => {
      entry.node.props.selected = id;
      el.querySelectorAll('.tree-item').forEach((i) => i.classList.toggle('selected', i.dataset.id === id));
      ctx.setValue(entry, id);
      if ((entry.node.props.events || []).includes('change')) ctx.send(entry, 'change');
    };
    const branch = (parent) => {
      const ul = h('ul', 'tree-branch');
      (byParent.get(parent) || []).forEach((n) => {
        const li = h('li');
        const item = h('div', 'tree-item');
        // A caption of its own direction: "2:Admin" or a Latin name with an Arabic word keeps its order
        // in a right-to-left page, while the item itself still starts at the page's start.
        const caption = h('span', 'tree-caption', n.caption);
        caption.dir = 'auto';
        item.append(caption);
        item.dataset.id = n.id;
        item.setAttribute('role', 'treeitem');
        item.classList.toggle('selected', n.id === p.selected);
        const kids = byParent.has(n.id);
        if (kids) {
          const toggle = h('span', 'tree-toggle');
          item.prepend(toggle);
          li.classList.toggle('collapsed', !!n.collapsed);
          toggle.addEventListener('click', (ev) => {
            li.classList.toggle('collapsed');
            ev.stopPropagation();
          });
        }
        item.addEventListener('click', () => select(n.id));
        item.addEventListener('dblclick', () => {
          if ((entry.node.props.events || []).includes('dblclick')) ctx.send(entry, 'dblclick');
        });
        li.append(item);
        if (kids) li.append(branch(n.id));
        ul.append(li);
      });
      return ul;
    };
    el.replaceChildren(branch(''));
  },
};

kinds.pages = {
  create(ctx, entry) {
    const el = h('div', 'pages');
    entry.tabs = h('div', 'tabs');
    entry.tabs.setAttribute('role', 'tablist');
    entry.body = h('div', 'pages-body');
    el.append(entry.tabs, entry.body);
    entry.el = el;
    entry.kids = buildChildren(ctx, entry.node);
    return el;
  },
  update(ctx, entry, p) {
    entry.tabs.replaceChildren();
    entry.body.replaceChildren();
    const show = (i) => {
      entry.kids.forEach((k, j) => {
        k.el.classList.toggle('active', i === j);
        entry.tabs.children[j].setAttribute('aria-selected', i === j ? 'true' : 'false');
        entry.tabs.children[j].tabIndex = i === j ? 0 : -1;
      });
    };
    entry.kids.forEach((kid, i) => {
      const tab = h('button', 'tab', kid.node.props.caption || '');
      tab.type = 'button';
      tab.setAttribute('role', 'tab');
      tab.hidden = kid.node.props.visible === false;
      tab.addEventListener('click', () => {
        show(i);
        entry.node.props.active = i;
        ctx.setValue(entry, i);
        if ((entry.node.props.events || []).includes('change')) ctx.send(entry, 'change');
      });
      tab.addEventListener('keydown', (ev) => {
        const step = { ArrowRight: 1, ArrowLeft: -1 }[ev.key];
        if (!step) return;
        const dir = getComputedStyle(tab).direction === 'rtl' ? -step : step;
        const next = entry.tabs.children[(i + dir + entry.kids.length) % entry.kids.length];
        next.focus();
        next.click();
      });
      entry.tabs.append(tab);
      entry.body.append(kid.el);
    });
    show(p.active || 0);
  },
};

export {kinds, h, keyFilters, setText};
