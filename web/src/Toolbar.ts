// SPDX-License-Identifier: GPL-3.0-or-later
// On a narrow screen the commands fold into a menu: the Menu button opens
// it, a command or Escape closes it, and focus goes back to the button.
export class Toolbar {
  constructor(
    private header: HTMLElement,
    private button: HTMLButtonElement,
    private nav: HTMLElement,
  ) {
    button.addEventListener('click', () => this.toggle(!this.isOpen()));
    // A command chosen from the menu closes it; focus goes back to the Menu
    // button unless the command opened a dialog (which hands it back there
    // when it closes).
    nav.addEventListener('click', (e) => {
      if (!(e.target as HTMLElement).closest('button') || !this.folded()) return;
      this.toggle(false, !document.activeElement?.closest('dialog[open]'));
    });
    nav.addEventListener('keydown', (e) => {
      if (e.key === 'Escape' && this.isOpen()) {
        e.preventDefault();
        this.toggle(false);
      }
    });
  }

  private folded(): boolean {
    return getComputedStyle(this.button).display !== 'none';
  }

  private isOpen(): boolean {
    return this.header.classList.contains('menu-open');
  }

  // `refocus`: when closing, focus goes back to the Menu button.
  private toggle(open: boolean, refocus = true): void {
    this.header.classList.toggle('menu-open', open);
    this.button.setAttribute('aria-expanded', String(open));
    if (open) this.nav.querySelector<HTMLElement>('button:not([disabled]), select')?.focus();
    else if (refocus) this.button.focus();
  }
}
