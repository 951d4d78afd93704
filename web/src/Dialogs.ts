// SPDX-License-Identifier: GPL-3.0-or-later
// Every dialog of the page opens here: modal, closed by its buttons or by
// Escape, and focus goes back to where it was when it opened (or, when
// that element is gone, to the pane that held it), so a keyboard user
// never lands on the page's top.

// Where focus goes when the element it came from is no longer there.
const fallbacks = ['#grid', '#status', '#docText', '#loadLog'];

export function restoreFocus(before: Element | null): void {
  const active = document.activeElement;
  if (active && active !== document.body && !active.closest('dialog:not([open])')) return;
  if (before instanceof HTMLElement && before.isConnected && before.offsetParent !== null) {
    before.focus();
    return;
  }
  // A command of the folded menu: back to the menu's button.
  const menu = document.getElementById('menuButton');
  if (before instanceof HTMLElement && before.closest('#commands') && menu && menu.offsetParent !== null) {
    menu.focus();
    return;
  }
  for (const selector of fallbacks) {
    const el = document.querySelector<HTMLElement>(selector);
    if (el && el.offsetParent !== null) {
      el.focus();
      return;
    }
  }
}

// Opens `dialog` and settles with its return value once it closes.
export function showDialog(dialog: HTMLDialogElement, focus?: HTMLElement | null): Promise<string> {
  const before = document.activeElement;
  dialog.returnValue = '';
  return new Promise((resolve) => {
    dialog.addEventListener(
      'close',
      () => {
        // After the close event the browser may move focus itself: check
        // once it has.
        setTimeout(() => restoreFocus(before), 0);
        resolve(dialog.returnValue);
      },
      { once: true },
    );
    dialog.showModal();
    focus?.focus();
  });
}
