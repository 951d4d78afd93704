// SPDX-License-Identifier: GPL-3.0-or-later
// The hand corrections kept for converted logs, one a line with Remove:
// those of the loaded log first, as the desktop's list shows them.
import { showDialog } from './Dialogs';
import type { HandCorrection } from './Protocol';
import { t } from './Texts';

// `remove` answers the list after the removal, or null when nothing was removed.
export type RemoveCorrection = (correction: HandCorrection) => Promise<HandCorrection[] | null>;

export class CorrectionsDialog {
  private list: HandCorrection[] = [];

  constructor(
    private dialog: HTMLDialogElement,
    private remove: RemoveCorrection,
  ) {}

  async show(list: HandCorrection[]): Promise<void> {
    this.render(list);
    await showDialog(this.dialog, this.buttons()[0] ?? null);
  }

  // The page's language changed while the list is open.
  redraw(): void {
    if (this.dialog.open) this.render(this.list);
  }

  private buttons(): HTMLButtonElement[] {
    return Array.from(this.dialog.querySelectorAll<HTMLButtonElement>('#correctionList button'));
  }

  private render(list: HandCorrection[]): void {
    this.list = [...list.filter((c) => c.loaded), ...list.filter((c) => !c.loaded)];
    const items = this.list.map((c) => {
      const item = document.createElement('li');
      item.classList.toggle('loaded', c.loaded);
      const line = document.createElement('span');
      const call = document.createElement('strong');
      call.textContent = c.call;
      line.append(call, ` ${t('multi')} ${c.multi}  ${t('continent')} ${c.cont}`);
      const where = document.createElement('span');
      where.className = 'note';
      where.textContent = `${t('columnLog')}: ${c.name} · ${t('columnMade')}: ${c.made}`;
      const button = document.createElement('button');
      button.type = 'button'; // not the form's submit, which would close the dialog
      button.textContent = t('removeCorrection');
      button.setAttribute('aria-label', t('removeCorrectionOf', c.call, c.name));
      button.addEventListener('click', () => void this.removeOne(c));
      item.append(line, where, button);
      return item;
    });
    this.dialog.querySelector('#correctionList')!.replaceChildren(...items);
    this.dialog.querySelector<HTMLElement>('#noCorrections')!.hidden = items.length > 0;
  }

  private async removeOne(c: HandCorrection): Promise<void> {
    const at = this.list.indexOf(c);
    const after = await this.remove(c);
    if (after === null || !this.dialog.open) return;
    this.render(after);
    // Focus stays in the list: on the next line's Remove, else on Close.
    const buttons = this.buttons();
    (buttons[Math.min(at, buttons.length - 1)] ?? this.dialog.querySelector<HTMLButtonElement>('menu button'))?.focus();
  }
}
