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
    this.head = document.createElement('div');
    this.head.className = 'head';
    this.body = document.createElement('div');
    this.body.className = 'body';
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
    this.head.replaceChildren(...names.map((n, i) => this.cell(n, i)));
  }

  // The working log's rows: one line a row, the texts split by tabs.
  setRows(text: string): void {
    const lines = text === '' ? [] : text.split('\n');
    if (lines.length > 0 && lines[lines.length - 1] === '') lines.pop();
    this.rows = lines.map((line) => line.split('\t'));
    this.body.style.height = `${this.rows.length * ROW}px`;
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

  // The rows in the document stay: a double click needs both its clicks
  // on the same element.
  private markSelected(): void {
    for (const r of Array.from(this.body.children) as HTMLElement[]) r.classList.toggle('sel', Number(r.dataset.row) === this.selected);
  }

  private rowOf(e: MouseEvent): number {
    const el = (e.target as HTMLElement).closest<HTMLElement>('.r');
    return el ? Number(el.dataset.row) : -1;
  }

  private key(e: KeyboardEvent): void {
    if (this.rows.length === 0) return;
    const page = Math.max(1, Math.floor(this.box.clientHeight / ROW) - 2);
    const moves: Record<string, number> = { ArrowDown: 1, ArrowUp: -1, PageDown: page, PageUp: -page };
    if (e.key === 'Enter' && this.selected >= 0) {
      this.onOpen(this.selected);
      e.preventDefault();
      return;
    }
    const move = moves[e.key];
    if (move === undefined) return;
    e.preventDefault();
    const row = Math.min(this.rows.length - 1, Math.max(0, this.selected + move));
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

  private cell(text: string, column: number): HTMLDivElement {
    const c = document.createElement('div');
    c.className = 'c';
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
      r.dataset.row = String(n);
      r.style.top = `${n * ROW}px`;
      r.append(this.cell(String(n + 1), 0), ...this.rows[n].map((text, i) => this.cell(text, i + 1)));
      rows.push(r);
    }
    this.body.replaceChildren(...rows);
  }
}
