// SPDX-License-Identifier: GPL-3.0-or-later
// How far a load has come: the core's figures (records read and QSOs taken,
// then QSOs totalised of all), the time since it began, and a Cancel while
// one can be cancelled. It shows only after a tenth of a second, so a
// short log does not make the page flicker.
import { restoreFocus } from './Dialogs';
import type { ProgressReport } from './Protocol';
import { t } from './Texts';

const number = new Intl.NumberFormat('en-US');

export class ProgressBar {
  private timer: number | null = null;
  private started = 0;
  private last: ProgressReport | null = null;

  constructor(
    private box: HTMLElement,
    private bar: HTMLProgressElement,
    private text: HTMLElement,
    private time: HTMLElement,
    private cancel: HTMLButtonElement,
  ) {}

  // `cancellable`: whether the Cancel button is offered.
  begin(cancellable: boolean): void {
    this.cancel.hidden = !cancellable;
    if (this.timer !== null) return;
    this.started = performance.now();
    this.last = { key: 'progressLoad' };
    this.timer = window.setInterval(() => this.draw(), 100);
    this.setBusy(true);
  }

  report(report: ProgressReport | null): void {
    if (report === null || this.timer === null) return;
    this.last = report;
  }

  end(): void {
    if (this.timer === null) return;
    clearInterval(this.timer);
    this.timer = null;
    const hadFocus = this.box.contains(document.activeElement);
    this.box.hidden = true;
    this.setBusy(false);
    // Cancel goes away (a browser may keep focus on it, hidden, for a
    // while): focus to Load log, or where it can be.
    if (hadFocus) {
      (document.activeElement as HTMLElement | null)?.blur();
      restoreFocus(document.getElementById('loadLog'));
    }
  }

  // The panes that the load will change, not the bar itself, which says
  // how far it has come.
  private setBusy(on: boolean): void {
    for (const id of ['gridPane', 'lower']) {
      if (on) document.getElementById(id)?.setAttribute('aria-busy', 'true');
      else document.getElementById(id)?.removeAttribute('aria-busy');
    }
  }

  private draw(): void {
    const r = this.last;
    if (!r) return;
    this.box.hidden = false;
    const n = (v: number | undefined) => number.format(v ?? 0);
    if (r.key === 'progressReading' || r.key === 'progressConverting') {
      this.text.textContent = t(r.key, n(r.records), n(r.taken));
      this.bar.removeAttribute('value'); // how many records a log holds is known only at its end
    } else if (r.key === 'progressTotalizing' && (r.total ?? 0) > 0) {
      this.text.textContent = t('progressTotalizing', n(r.done), n(r.total));
      this.bar.max = r.total!;
      this.bar.value = r.done ?? 0;
    } else {
      this.text.textContent = t(r.key);
      this.bar.removeAttribute('value');
    }
    this.time.textContent = `${((performance.now() - this.started) / 1000).toFixed(1)} ${t('seconds')}`;
  }
}
