// SPDX-License-Identifier: GPL-3.0-or-later
// The page's message box: one at a time, in order, each as the desktop
// program shows it (title, text, buttons).
import { showDialog } from './Dialogs';
import { t } from './Texts';

export type Answer = 'ok' | 'yes' | 'no' | 'cancel';

export class MessageDialog {
  private queue: Promise<unknown> = Promise.resolve();

  constructor(private dialog: HTMLDialogElement) {}

  show(title: string, text: string, buttons: Answer[] = ['ok']): Promise<Answer> {
    const run = () => this.open(title, text, buttons);
    const answer = this.queue.then(run, run);
    this.queue = answer;
    return answer;
  }

  private async open(title: string, text: string, buttons: Answer[]): Promise<Answer> {
    const d = this.dialog;
    d.querySelector('#messageTitle')!.textContent = title;
    // The core's CR LF line ends become the page's.
    d.querySelector('#messageText')!.textContent = text.replace(/\r\n/g, '\n');
    const menu = d.querySelector('#messageButtons')!;
    menu.replaceChildren(
      ...buttons.map((b) => {
        const button = document.createElement('button');
        button.value = b;
        button.textContent = t(b);
        return button;
      }),
    );
    const value = await showDialog(d, menu.firstElementChild as HTMLButtonElement | null);
    // Escape answers as the box's last button: Cancel, No, or OK.
    return (value || (buttons.includes('cancel') ? 'cancel' : buttons.includes('no') ? 'no' : 'ok')) as Answer;
  }
}
