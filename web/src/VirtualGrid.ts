// SPDX-License-Identifier: GPL-3.0-or-later
// The QSO grid: only the rows in sight are in the document, so a log of
// tens of thousands of QSOs scrolls as smoothly as a short one.
const ROW = 22;
const WIDTHS = [60, 84, 56, 56, 130, 80, 80, 90, 56]; // No, Date, UTC, Band, Call, Sent, Rcvd, Multi, Point

export class VirtualGrid {
  private rows: string[][] = [];
  private selected = -1;
  private head: HTMLDivElement;
  private body: HTMLDivElement;
  private drawn = '';
  private pending = false;

  constructor(
    private box: HTMLElement,
    private onOpen: (record: number) => void,
  ) {
    // A grid of rows for assistive technology: the heading row always, the
    // rows in sight each with its place in the whole log.
    this.head = document.createElement('div');
    this.head.className = 'head';
    this.head.setAttribute('role', 'row');
    this.head.setAttribute('aria-rowindex', '1');
    this.body = document.createElement('div');
    this.body.className = 'body';
    this.body.setAttribute('role', 'rowgroup');
    box.setAttribute('aria-colcount', String(WIDTHS.length));
    box.setAttribute('aria-rowcount', '1');
    box.append(this.head, this.body);
    box.addEventListener('scroll', () => this.schedule());
    new ResizeObserver(() => this.schedule()).observe(box);
    this.body.addEventListener('click', (e) => {
      const row = this.rowOf(e);
      if (row >= 0) this.select(row, false);
    });
    this.body.addEventListener('dblclick', (e) => {
      const row = this.rowOf(e);
      if (row >= 0) {
        this.select(row, false);
        this.onOpen(row);
      }
    });
    box.addEventListener('keydown', (e) => this.key(e));
  }

  setHeadings(names: string[]): void {
    this.head.replaceChildren(...names.map((n, i) => this.cell(n, i, 'columnheader')));
  }

  // The working log's rows: one line a row, the texts split by tabs.
  // `keepSelection`: the same log again (a correction, a run), whose
  // selected row stays; another log starts with none.
  setRows(text: string, keepSelection = true): void {
    if (!keepSelection) this.selected = -1;
    const lines = text === '' ? [] : text.split('\n');
    if (lines.length > 0 && lines[lines.length - 1] === '') lines.pop();
    this.rows = lines.map((line) => line.split('\t'));
    this.body.style.height = `${this.rows.length * ROW}px`;
    this.box.setAttribute('aria-rowcount', String(this.rows.length + 1));
    if (this.selected >= this.rows.length) this.selected = -1;
    this.drawn = '';
    this.draw();
  }

  rowCount(): number {
    return this.rows.length;
  }

  selectedRow(): number {
    return this.selected;
  }

  // Selects a row; with `scroll`, a row above the top one in sight or 8 or
  // more below it comes to the top, as in the desktop program.
  select(row: number, scroll: boolean): void {
    this.selected = row;
    if (scroll) {
      const top = Math.floor(this.box.scrollTop / ROW);
      if (row < top || row >= top + 8) this.box.scrollTop = row * ROW;
    }
    this.draw();
    this.markSelected();
  }

  // Focus on the grid with `row` selected and in sight.
  focusRow(row: number): void {
    this.select(row, true);
    this.box.focus();
  }

  // The rows in the document stay: a double click needs both its clicks
  // on the same element.
  private markSelected(): void {
    let active = '';
    for (const r of Array.from(this.body.children) as HTMLElement[]) {
      const on = Number(r.dataset.row) === this.selected;
      r.classList.toggle('sel', on);
      r.setAttribute('aria-selected', String(on));
      if (on) active = r.id;
    }
    if (active) this.box.setAttribute('aria-activedescendant', active);
    else this.box.removeAttribute('aria-activedescendant');
  }

  private rowOf(e: MouseEvent): number {
    const el = (e.target as HTMLElement).closest<HTMLElement>('.r');
    return el ? Number(el.dataset.row) : -1;
  }

  private key(e: KeyboardEvent): void {
    if (this.rows.length === 0) return;
    const page = Math.max(1, Math.floor(this.box.clientHeight / ROW) - 2);
    const moves: Record<string, number> = { ArrowDown: 1, ArrowUp: -1, PageDown: page, PageUp: -page, Home: -this.rows.length, End: this.rows.length };
    // Enter and F2 open the row's correction, as a double click does.
    if ((e.key === 'Enter' || e.key === 'F2') && this.selected >= 0) {
      this.onOpen(this.selected);
      e.preventDefault();
      return;
    }
    const move = moves[e.key];
    if (move === undefined) return;
    e.preventDefault();
    const row = Math.min(this.rows.length - 1, Math.max(0, (this.selected < 0 && move > 0 ? -1 : this.selected) + move));
    this.selected = row;
    const top = Math.floor(this.box.scrollTop / ROW);
    const inSight = Math.floor((this.box.clientHeight - ROW) / ROW);
    if (row < top) this.box.scrollTop = row * ROW;
    else if (row >= top + inSight) this.box.scrollTop = (row - inSight + 1) * ROW;
    this.draw();
    this.markSelected();
  }

  private schedule(): void {
    if (this.pending) return;
    this.pending = true;
    requestAnimationFrame(() => {
      this.pending = false;
      this.draw();
    });
  }

  private cell(text: string, column: number, role = 'gridcell'): HTMLDivElement {
    const c = document.createElement('div');
    c.className = 'c';
    c.setAttribute('role', role);
    c.style.width = `${WIDTHS[column]}px`;
    c.textContent = text; // log texts are never markup
    return c;
  }

  private draw(): void {
    const first = Math.max(0, Math.floor(this.box.scrollTop / ROW) - 10);
    const last = Math.min(this.rows.length, Math.ceil((this.box.scrollTop + this.box.clientHeight) / ROW) + 10);
    const key = `${first}:${last}`;
    if (key === this.drawn) return;
    this.drawn = key;
    const rows: HTMLDivElement[] = [];
    for (let n = first; n < last; n++) {
      const r = document.createElement('div');
      r.className = n === this.selected ? 'r sel' : 'r';
      r.id = `qso-${n}`;
      r.setAttribute('role', 'row');
      r.setAttribute('aria-rowindex', String(n + 2));
      r.setAttribute('aria-selected', String(n === this.selected));
      r.dataset.row = String(n);
      r.style.top = `${n * ROW}px`;
      r.append(this.cell(String(n + 1), 0), ...this.rows[n].map((text, i) => this.cell(text, i + 1)));
      rows.push(r);
    }
    this.body.replaceChildren(...rows);
    this.markSelected();
  }
}
