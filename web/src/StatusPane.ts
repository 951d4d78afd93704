// SPDX-License-Identifier: GPL-3.0-or-later
// The status pane: the run's status text, one option a line. A line that
// names a QSO selects it in the grid when clicked or reached with the
// arrow keys; Enter goes to that QSO in the grid, a double click or F2
// opens its correction, as in the desktop program.

export interface StatusActions {
  select(record: number): void; // show the QSO in the grid
  go(record: number): void; // the grid takes focus on the QSO
  open(record: number): void; // Edit multi
}

export class StatusPane {
  private records: number[] = [];
  private current = -1; // the line the keys are on
  private selected = -1; // the line whose QSO is selected

  constructor(
    private box: HTMLElement,
    private actions: StatusActions,
  ) {
    box.addEventListener('click', (e) => {
      const line = this.lineOf(e);
      if (line >= 0 && this.line(line)?.getAttribute('aria-hidden') !== 'true') this.moveTo(line);
    });
    box.addEventListener('dblclick', (e) => {
      const line = this.lineOf(e);
      if (line >= 0 && line === this.selected) this.actions.open(this.records[line]);
    });
    box.addEventListener('keydown', (e) => this.key(e));
  }

  // `text`: the lines (CR LF between them); `records`: each line's QSO
  // record, or -1.
  show(text: string, records: number[]): void {
    this.records = records;
    this.current = -1;
    this.selected = -1;
    this.box.removeAttribute('aria-activedescendant');
    const lines = text === '' ? [] : text.split('\r\n');
    this.box.replaceChildren(
      ...lines.map((line, i) => {
        const div = document.createElement('div');
        div.id = `status-${i}`;
        div.setAttribute('role', 'option');
        div.setAttribute('aria-selected', 'false');
        div.textContent = line; // log texts are never markup
        if ((records[i] ?? -1) >= 0) div.className = 'warn';
        // A blank line only spaces the text: not an option to stop on.
        if (line.trim() === '') div.setAttribute('aria-hidden', 'true');
        return div;
      }),
    );
  }

  private lineOf(e: MouseEvent): number {
    const el = (e.target as HTMLElement).closest<HTMLElement>('#status > div');
    return el ? Number(el.id.slice('status-'.length)) : -1;
  }

  private line(n: number): HTMLElement | null {
    return document.getElementById(`status-${n}`);
  }

  private moveTo(n: number): void {
    this.line(this.current)?.classList.remove('cur');
    this.current = n;
    const el = this.line(n);
    if (!el) return;
    el.classList.add('cur');
    this.box.setAttribute('aria-activedescendant', el.id);
    el.scrollIntoView({ block: 'nearest' });
    const record = this.records[n] ?? -1;
    const old = this.line(this.selected);
    old?.classList.remove('sel');
    old?.setAttribute('aria-selected', 'false');
    this.selected = record >= 0 ? n : -1;
    if (record < 0) return;
    el.classList.add('sel');
    el.setAttribute('aria-selected', 'true');
    this.actions.select(record);
  }

  private key(e: KeyboardEvent): void {
    const count = this.records.length;
    if (count === 0) return;
    const page = Math.max(1, Math.floor(this.box.clientHeight / 18) - 1);
    const moves: Record<string, number> = { ArrowDown: 1, ArrowUp: -1, PageDown: page, PageUp: -page };
    const record = this.records[this.current] ?? -1;
    if ((e.key === 'Enter' || e.key === 'F2') && record >= 0) {
      e.preventDefault();
      if (e.key === 'Enter') this.actions.go(record);
      else this.actions.open(record);
      return;
    }
    let to: number;
    if (e.key === 'Home') to = 0;
    else if (e.key === 'End') to = count - 1;
    else if (moves[e.key] !== undefined) to = Math.min(count - 1, Math.max(0, this.current + moves[e.key]));
    else return;
    e.preventDefault();
    // Past blank lines, in the direction of the move.
    const step = e.key === 'Home' || (moves[e.key] ?? 0) > 0 ? 1 : -1;
    while (this.line(to)?.getAttribute('aria-hidden') === 'true' && to + step >= 0 && to + step < count) to += step;
    if (this.line(to)?.getAttribute('aria-hidden') === 'true') return;
    this.moveTo(to);
  }
}
