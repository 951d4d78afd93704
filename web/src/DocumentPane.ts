// SPDX-License-Identifier: GPL-3.0-or-later
// The run's documents: one tab each (the arrow keys move between them, as
// in any tab list), the shown one's text, and a download link for each.
import type { DocumentFile } from './Protocol';
import { t, type TextKey } from './Texts';

const KINDS: Record<string, TextKey> = { txt: 'logSheet', sum: 'summary', ana: 'analysis' };

function decode(bytes: Uint8Array): string {
  return new TextDecoder('shift_jis').decode(bytes);
}

export class DocumentPane {
  private documents: DocumentFile[] = [];
  private shown = 0;
  private links: string[] = []; // object URLs of the downloads

  constructor(
    private tabs: HTMLElement,
    private linkBox: HTMLElement,
    private text: HTMLElement,
  ) {
    tabs.addEventListener('keydown', (e) => {
      const step = e.key === 'ArrowRight' ? 1 : e.key === 'ArrowLeft' ? -1 : 0;
      if (step === 0 || this.documents.length === 0) return;
      e.preventDefault();
      this.choose((this.shown + step + this.documents.length) % this.documents.length);
      (this.tabs.children[this.shown] as HTMLElement).focus();
    });
  }

  count(): number {
    return this.documents.length;
  }

  // The documents of a run; the one named `first` (by its extension) shown.
  set(documents: DocumentFile[], first: string): void {
    this.documents = documents;
    this.shown = Math.max(0, documents.findIndex((d) => d.name.toLowerCase().endsWith(first)));
    this.render();
  }

  // Draws the tabs and links again in the page's language.
  render(): void {
    for (const url of this.links.splice(0)) URL.revokeObjectURL(url);
    this.tabs.replaceChildren();
    this.linkBox.replaceChildren();
    // Named by the pane's heading until a tab names it.
    this.text.setAttribute('aria-labelledby', 'docHeading');
    if (this.documents.length === 0) {
      this.text.textContent = t('noDocuments');
      return;
    }
    this.documents.forEach((doc, i) => {
      const tab = document.createElement('button');
      tab.id = `doc-tab-${i}`;
      tab.textContent = t(KINDS[doc.name.slice(doc.name.lastIndexOf('.') + 1).toLowerCase()] ?? 'documents');
      tab.setAttribute('role', 'tab');
      tab.setAttribute('aria-controls', this.text.id);
      tab.addEventListener('click', () => this.choose(i));
      this.tabs.append(tab);
      const url = URL.createObjectURL(new Blob([doc.bytes], { type: 'application/octet-stream' }));
      this.links.push(url);
      const a = document.createElement('a');
      a.href = url;
      a.download = doc.name;
      a.textContent = `${t('download')} ${doc.name}`;
      this.linkBox.append(a);
    });
    this.choose(Math.min(this.shown, this.documents.length - 1));
  }

  // Shows document `i`; the tabs stay the same elements, so focus stays on
  // the one in use.
  private choose(i: number): void {
    this.shown = i;
    Array.from(this.tabs.children).forEach((tab, n) => {
      tab.setAttribute('aria-selected', String(n === i));
      tab.setAttribute('tabindex', n === i ? '0' : '-1');
    });
    this.text.setAttribute('aria-labelledby', `doc-tab-${i}`);
    this.text.textContent = decode(this.documents[i].bytes);
  }
}
