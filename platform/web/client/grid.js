// The data grid: one page of rows from the server, the selected row kept in step with the server's
// cursor, keyboard navigation, in-place editing, paging and column widths reported back.
import {h, keyFilters, kinds} from './controls.js';

// Escape is not among them: it belongs to the window (its cancel button or its closing), and a grid that
// took it would keep the window open under the user's key.
const reportedKeys =
  new Set(['Enter', 'Delete', 'Insert', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'F11', 'F12']);

function listens(entry, ev) { return (entry.node.props.events || []).includes(ev); }

// The row a key was pressed on, when the list has one: a key on an empty list names none.
function rowOf(p) { return p.current >= 0 ? { row: p.current } : {}; }

function select(ctx, entry, row) {
  const p = entry.node.props;
  // The empty list's placeholder row is no row.
  if (!(row >= 0 && row < p.total) || row === p.current) return;
  // Shown at once; the server's answer confirms it (or puts back the row its cursor stayed on).
  p.current = row;
  markCurrent(entry);
  ctx.send(entry, 'select', { row });
}

function markCurrent(entry) {
  const p = entry.node.props;
  entry.tbody.querySelectorAll('tr').forEach((tr) => {
    const on = Number(tr.dataset.row) === p.current;
    tr.classList.toggle('current', on);
    tr.setAttribute('aria-selected', on ? 'true' : 'false');
    [...tr.children].forEach((td, c) => td.classList.toggle('current-cell', on && c === entry.column));
    if (on) (tr.children[entry.column] || tr).scrollIntoView({ block: 'nearest', inline: 'nearest' });
  });
}

// The user moved into column col of the current row: reported where the server listens (what the column
// picks from may open).
function enterColumn(ctx, entry, col) {
  const p = entry.node.props;
  if (col === entry.column || !p.columns[col]) return;
  entry.column = col;
  markCurrent(entry);
  // On the row the server's cursor stands on: a move it refused is not asked for again.
  if (listens(entry, 'colenter') && p.current >= 0) ctx.send(entry, 'colenter', { field: p.columns[col].field });
}

// Arabic-Indic digits typed on an Arabic keyboard are taken as the digits they are.
function latinDigits(text) {
  return text.replace(/[\u0660-\u0669\u06F0-\u06F9]/g, (d) => String(d.charCodeAt(0) & 0xF));
}

// The editable column after (step 1) or before (step -1) col, or -1.
function nextEditable(p, col, step) {
  for (let c = col + step; c >= 0 && c < p.columns.length; c += step)
    if (!p.columns[c].readOnly) return c;
  return -1;
}

function beginEdit(ctx, entry, td, row, col, typed = null) {
  const p = entry.node.props;
  const column = p.columns[col];
  if (!p.editable || !column || column.readOnly || entry.editing) return;
  entry.editing = true;
  entry.column = col;
  const old = td.textContent;
  let input;
  if (column.options) {
    input = h('select', 'cell-input');
    column.options.forEach(([key, text]) => input.append(new Option(text, key)));
    const match = column.options.find(([, text]) => text === old);
    input.value = match ? match[0] : '';
  } else {
    input = h('input', 'cell-input');
    // Typing on a selected cell starts its edit with what was typed, as in a spreadsheet.
    input.value = typed ?? old;
    if (column.digits) {
      // A code: any key but a digit is refused, and the cell keeps what it held.
      input.dir = 'ltr';
      input.inputMode = 'numeric';
      let before = input.value;
      input.addEventListener('input', () => {
        const text = latinDigits(input.value);
        if (!keyFilters.digits.test(text)) {
          input.value = before;
          input.classList.add('refused');
          setTimeout(() => input.classList.remove('refused'), 250);
          return;
        }
        input.value = before = text;
      });
    }
  }
  td.replaceChildren(input);
  input.focus();
  let done = false;
  const finish = (commit) => {
    if (done) return;
    done = true;
    entry.editing = false;
    const text = input.value;
    const shown = (t) => td.replaceChildren(h('bdi', '', t));
    shown(column.options ? (input.selectedOptions[0]?.text ?? old) : text);
    if (commit && (column.options ? text !== (column.options.find(([, t]) => t === old) || [''])[0] : text !== old)) {
      entry.saving = ctx.send(entry, 'edit', { row, field: column.field, text });
    } else {
      shown(old);
    }
    entry.scroller.focus();
  };
  input.addEventListener('keydown', (ev) => {
    if (ev.key === 'Tab') {
      // Tab goes on to the row's next editable cell; past the last one it leaves the grid as usual.
      const to = nextEditable(p, col, ev.shiftKey ? -1 : 1);
      if (to < 0) {
        finish(true);
        return;
      }
      ev.preventDefault();
      ev.stopPropagation();
      entry.saving = null;
      finish(true);
      // The next cell opens once the server has the last one: its answer may redraw the rows.
      Promise.resolve(entry.saving).then(() => {
        const tr = entry.tbody.querySelector(`tr[data-row="${row}"]`);
        if (tr && entry.node.props.current === row) beginEdit(ctx, entry, tr.children[to], row, to);
      });
      return;
    }
    if (ev.key === 'Enter') {
      finish(true);
      ev.preventDefault();
      ev.stopPropagation();
    } else if (ev.key === 'Escape') {
      finish(false);
      ev.preventDefault();
      ev.stopPropagation();
    }
    // Any other key the form binds (Save, Collect) acts on what was typed: the cell goes first, then
    // the key goes on to the form's key map.
    else if (ctx.boundKey(ev))
      finish(true);
  });
  input.addEventListener('blur', () => finish(true));
}

function startResize(ctx, entry, th, col, ev) {
  ev.preventDefault();
  ev.stopPropagation();
  const startX = ev.clientX;
  const startWidth = th.getBoundingClientRect().width;
  const rtl = getComputedStyle(th).direction === 'rtl';
  const move = (e) => {
    const delta = (e.clientX - startX) * (rtl ? -1 : 1);
    th.style.inlineSize = `${Math.max(40, startWidth + delta)}px`;
  };
  const up = () => {
    window.removeEventListener('pointermove', move);
    window.removeEventListener('pointerup', up);
    const width = Math.round(th.getBoundingClientRect().width);
    entry.node.props.columns[col].width = width;
    ctx.send(entry, 'widths', { widths: { [entry.node.props.columns[col].field]: width } });
  };
  window.addEventListener('pointermove', move);
  window.addEventListener('pointerup', up);
}

kinds.grid = {
  create(ctx, entry) {
    const el = h('div', 'grid');
    const scroller = h('div', 'grid-scroll');
    scroller.tabIndex = 0;
    scroller.setAttribute('role', 'grid');
    const table = h('table');
    entry.thead = h('thead');
    entry.tbody = h('tbody');
    table.append(entry.thead, entry.tbody);
    scroller.append(table);
    entry.pager = h('div', 'pager');
    el.append(scroller, entry.pager);
    entry.el = el;
    entry.scroller = scroller;
    entry.input = scroller;

    // The focus coming into the grid from elsewhere (a click, Tab, a window closing onto it) is reported
    // where the server listens, before the click's own row selection: what must stand before the rows are
    // worked on happens first. Moves within the grid (into a cell's editor and back) are not.
    scroller.addEventListener('focusin', (ev) => {
      if (ev.relatedTarget && entry.el.contains(ev.relatedTarget)) return;
      if (listens(entry, 'enter')) ctx.send(entry, 'enter', {});
    });
    entry.tbody.addEventListener('click', (ev) => {
      const tr = ev.target.closest('tr');
      const td = ev.target.closest('td');
      if (!tr || entry.editing) return;
      select(ctx, entry, Number(tr.dataset.row));
      if (td) enterColumn(ctx, entry, td.cellIndex);
    });
    entry.tbody.addEventListener('dblclick', (ev) => {
      const td = ev.target.closest('td');
      if (!td || entry.editing) return;
      const row = Number(td.parentElement.dataset.row);
      if (listens(entry, 'dblclick'))
        ctx.send(entry, 'dblclick', { row });
      else
        beginEdit(ctx, entry, td, row, td.cellIndex);
    });
    entry.tbody.addEventListener('contextmenu', (ev) => {
      const tr = ev.target.closest('tr');
      if (tr) select(ctx, entry, Number(tr.dataset.row));
    });
    scroller.addEventListener('keydown', (ev) => {
      if (entry.editing) return;
      const p = entry.node.props;
      const moves = { ArrowDown: 1, ArrowUp: -1, PageDown: p.pageSize, PageUp: -p.pageSize };
      if (ev.key in moves) {
        const target = Math.max(0, Math.min(p.total - 1, (p.current < 0 ? 0 : p.current) + moves[ev.key]));
        select(ctx, entry, target);
        ev.preventDefault();
        return;
      }
      // Left and Right move between the columns as they are drawn (mirrored in Arabic).
      if (
        (ev.key === 'ArrowLeft' || ev.key === 'ArrowRight') && !ev.ctrlKey && !ev.altKey && !ev.metaKey &&
        p.columns.length) {
        const forward = (ev.key === 'ArrowRight') !== (getComputedStyle(entry.el).direction === 'rtl');
        const from = entry.column ?? (forward ? -1 : p.columns.length);
        enterColumn(ctx, entry, Math.max(0, Math.min(p.columns.length - 1, from + (forward ? 1 : -1))));
        ev.preventDefault();
        return;
      }
      // A key the form binds is the form's action: it goes on to the form's key map.
      if (ctx.boundKey(ev)) return;
      // Space opens what the column picks from, where the server listens for it.
      if (ev.key === ' ' && !ev.ctrlKey && !ev.altKey && !ev.metaKey && !ev.shiftKey && listens(entry, 'space')) {
        const column = entry.column !== undefined ? p.columns[entry.column] : undefined;
        ctx.send(entry, 'space', {...rowOf(p), field: column ? column.field : '' });
        ev.preventDefault();
        ev.stopPropagation();
        return;
      }
      const typed = ev.key.length === 1 && !ev.ctrlKey && !ev.altKey && !ev.metaKey && ev.key !== ' ';
      if ((ev.key === 'F2' && !listens(entry, 'key')) || typed) {
        if (!p.editable) return;
        const tr = entry.tbody.querySelector('tr.current');
        // The cell last clicked in this row's column, else the first editable one.
        const chosen = entry.column !== undefined && !p.columns[entry.column]?.readOnly ? entry.column : -1;
        const col = chosen >= 0 ? chosen : nextEditable(p, -1, 1);
        const key = col >= 0 && p.columns[col].digits ? latinDigits(ev.key) : ev.key;
        ev.preventDefault();
        // A code's cell opens only on a digit (or F2).
        if (typed && col >= 0 && p.columns[col].digits && !/^\d$/.test(key)) return;
        if (tr && col >= 0)
          beginEdit(ctx, entry, tr.children[col], p.current, col, typed && !p.columns[col].options ? key : null);
        return;
      }
      if (reportedKeys.has(ev.key) && listens(entry, 'key')) {
        ctx.send(entry, 'key', { key: ev.key, ...rowOf(p) });
        ev.preventDefault();
        ev.stopPropagation();
      } else if (ev.key === 'Enter' && listens(entry, 'dblclick') && p.current >= 0) {
        ctx.send(entry, 'dblclick', { row: p.current });
        ev.preventDefault();
        ev.stopPropagation();
      }
    });
    return el;
  },
  update(ctx, entry, p) {
    const cols = p.columns || [];
    const head = h('tr');
    cols.forEach((c, i) => {
      const th = h('th', c.align ? `align-${c.align}` : '', c.title);
      th.scope = 'col';
      if (c.width) th.style.inlineSize = `${c.width}px`;
      const grip = h('span', 'col-grip');
      grip.addEventListener('pointerdown', (ev) => startResize(ctx, entry, th, i, ev));
      th.append(grip);
      head.append(th);
    });
    entry.thead.replaceChildren(head);
    const cancelled = new Set(p.cancelled || []);
    const rows = (p.rows || []).map((cells, i) => {
      const tr = h('tr');
      tr.dataset.row = String(p.first + i);
      if (cancelled.has(p.first + i)) tr.classList.add('cancelled');
      cells.forEach((text, c) => {
        const td = h('td', cols[c]?.align ? `align-${cols[c].align}` : '');
        // Isolated, so a cell mixing scripts reads in its own order while the column keeps its alignment.
        td.append(h('bdi', '', text));
        if (c === 0 && tr.classList.contains('cancelled')) td.append(h('span', 'row-mark', p.cancelledMark || ''));
        if (cols[c] && !cols[c].readOnly && p.editable) td.classList.add('editable');
        tr.append(td);
      });
      return tr;
    });
    if (!rows.length) {
      const tr = h('tr', 'empty');
      const td = h('td', '', '—');
      td.colSpan = Math.max(1, cols.length);
      tr.append(td);
      rows.push(tr);
    }
    entry.tbody.replaceChildren(...rows);
    markCurrent(entry);
    entry.el.toggleAttribute('data-rows', !!p.visibleRows);
    entry.el.toggleAttribute('data-fit', !!p.fitColumns);
    if (p.visibleRows) entry.el.style.setProperty('--visible-rows', p.visibleRows);

    entry.pager.replaceChildren();
    entry.pager.hidden = p.total <= p.pageSize;
    if (!entry.pager.hidden) {
      const go = (first) => ctx.send(entry, 'page', { first });
      const prev = h('button', 'btn btn-small pager-prev', '‹');
      prev.type = 'button';
      prev.disabled = p.first === 0;
      prev.addEventListener('click', () => go(Math.max(0, p.first - p.pageSize)));
      const next = h('button', 'btn btn-small pager-next', '›');
      next.type = 'button';
      next.disabled = p.first + p.pageSize >= p.total;
      next.addEventListener('click', () => go(p.first + p.pageSize));
      const info = h('span', 'pager-info', `${p.first + 1}–${Math.min(p.total, p.first + p.pageSize)} / ${p.total}`);
      entry.pager.append(prev, info, next);
    }
  },
};
