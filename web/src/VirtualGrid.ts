// SPDX-License-Identifier: GPL-3.0-or-later
// The QSO grid: only the rows in sight are in the document, so a log of
// tens of thousands of QSOs scrolls as smoothly as a short one. Their texts
// come from the worker in blocks as they come in sight, and a few hundred
// blocks stay: the whole log never crosses over.
const ROW = 22;
const BLOCK = 256; // rows asked for at once
const KEPT_BLOCKS = 200;

// The texts of the rows [first, first + count): one line a row, the texts
// split by tabs.
export type RowSource = (first: number, count: number) => Promise<string>;
const WIDTHS = [60, 84, 56, 56, 130, 80, 80, 90, 56]; // No, Date, UTC, Band, Call, Sent, Rcvd, Multi, Point

export class VirtualGrid {
  private count = 0;
  private blocks = new Map<number, string[][]>(); // oldest first
  private asked = new Map<number, Promise<void>>();
  private generation = 0; // a new log or run: answers for the old one go
  private selected = -1;
  private head: HTMLDivElement;
  private body: HTMLDivElement;
  private drawn = '';
  private pending = false;

  constructor(
    private box: HTMLElement,
    private onOpen: (record: number) => void,
    private source: RowSource,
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

  // The working log has `count` rows now. `keepSelection`: the same log
  // again (a correction, a run), whose selected row stays; another log
  // starts with none. The rows' texts are asked for afresh.
  setRowCount(count: number, keepSelection = true): void {
    if (!keepSelection) this.selected = -1;
    this.count = count;
    this.blocks.clear();
    this.asked.clear();
    this.generation++;
    this.body.style.height = `${count * ROW}px`;
    this.box.setAttribute('aria-rowcount', String(count + 1));
    if (this.selected >= count) this.selected = -1;
    this.drawn = '';
    this.draw();
  }

  // Resolves once the rows in sight have their texts.
  async loaded(): Promise<void> {
    while (this.asked.size > 0) await Promise.all(this.asked.values());
  }

  rowCount(): number {
    return this.count;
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
    if (this.count === 0) return;
    const page = Math.max(1, Math.floor(this.box.clientHeight / ROW) - 2);
    const moves: Record<string, number> = { ArrowDown: 1, ArrowUp: -1, PageDown: page, PageUp: -page, Home: -this.count, End: this.count };
    // Enter and F2 open the row's correction, as a double click does.
    if ((e.key === 'Enter' || e.key === 'F2') && this.selected >= 0) {
      this.onOpen(this.selected);
      e.preventDefault();
      return;
    }
    const move = moves[e.key];
    if (move === undefined) return;
    e.preventDefault();
    const row = Math.min(this.count - 1, Math.max(0, (this.selected < 0 && move > 0 ? -1 : this.selected) + move));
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
    const last = Math.min(this.count, Math.ceil((this.box.scrollTop + this.box.clientHeight) / ROW) + 10);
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
      const block = Math.floor(n / BLOCK);
      const rowsOfBlock = this.blocks.get(block);
      if (rowsOfBlock) {
        // Last used, last to go.
        this.blocks.delete(block);
        this.blocks.set(block, rowsOfBlock);
      } else {
        this.ask(block);
      }
      const texts = rowsOfBlock?.[n % BLOCK];
      r.append(this.cell(String(n + 1), 0), ...(texts ?? []).map((text, i) => this.cell(text, i + 1)));
      rows.push(r);
    }
    this.body.replaceChildren(...rows);
    this.markSelected();
  }

  // Asks for a block of rows once; drawn again when it comes.
  private ask(block: number): void {
    if (this.blocks.has(block) || this.asked.has(block)) return;
    const generation = this.generation;
    const done = this.source(block * BLOCK, BLOCK)
      .then((text) => text.split('\n').filter((line, i, all) => line !== '' || i < all.length - 1).map((line) => line.split('\t')))
      .catch(() => [] as string[][]) // drawn without texts, not asked for again
      .then((rows) => {
        if (generation !== this.generation) return;
        this.asked.delete(block);
        this.blocks.set(block, rows);
        if (this.blocks.size > KEPT_BLOCKS) this.blocks.delete(this.blocks.keys().next().value as number);
        this.box.toggleAttribute('data-loading', this.asked.size > 0);
        this.drawn = '';
        this.draw();
      });
    this.asked.set(block, done);
    this.box.setAttribute('data-loading', '');
  }
}
