// SPDX-License-Identifier: GPL-3.0-or-later
// Watch log: the chosen log is read again a second after it last changed
// (its size or its time), as the desktop program does. Only a browser that
// gives a page file handles (Chromium, Edge) lets a page read a file again
// once it has changed; elsewhere the control says why it is off.

// What the watch needs of a file handle (a FileSystemFileHandle).
export interface WatchedFile {
  name: string;
  getFile(): Promise<File>;
}

const POLL_MS = 250;
const SETTLE_MS = 1000;

type Picker = (options: object) => Promise<WatchedFile[]>;

export class WatchLog {
  private files: WatchedFile[] = [];
  private timer: number | null = null;
  private seen = ''; // size and time of the files when last looked at
  private loaded = ''; // ... when last loaded
  private changedAt = 0;
  private busy = false;

  // `load` answers whether it took the files (a load already on its way
  // does not): one not taken is tried again at the next look.
  constructor(
    private load: (files: File[], first: boolean) => Promise<boolean>,
    private stopped: (name: string) => void,
  ) {}

  static supported(): boolean {
    return typeof (window as unknown as { showOpenFilePicker?: Picker }).showOpenFilePicker === 'function';
  }

  // The browser's file picker for the log to watch (and a .dbs's .DBR).
  static async pick(): Promise<WatchedFile[]> {
    const picker = (window as unknown as { showOpenFilePicker: Picker }).showOpenFilePicker;
    return picker({
      multiple: true,
      types: [{ description: 'Log', accept: { 'application/octet-stream': ['.lgd', '.adi', '.adif', '.l2', '.dbs', '.dbr'] } }],
    });
  }

  watching(): boolean {
    return this.timer !== null;
  }

  // Loads `files` and watches them from now on.
  async start(files: WatchedFile[]): Promise<void> {
    this.stop();
    this.files = files;
    const read = await this.read();
    if (!read) return;
    this.seen = this.loaded = read.stamp;
    this.timer = window.setInterval(() => void this.poll(), POLL_MS);
    if (!(await this.load(read.files, true))) this.stop();
  }

  stop(): void {
    if (this.timer !== null) clearInterval(this.timer);
    this.timer = null;
  }

  private async read(): Promise<{ files: File[]; stamp: string } | null> {
    try {
      const files = await Promise.all(this.files.map((f) => f.getFile()));
      return { files, stamp: files.map((f) => `${f.size}:${f.lastModified}`).join('|') };
    } catch {
      const name = this.files[0]?.name ?? '';
      this.stop();
      this.stopped(name);
      return null;
    }
  }

  private async poll(): Promise<void> {
    if (this.busy) return;
    this.busy = true;
    try {
      const read = await this.read();
      if (!read || this.timer === null) return;
      const now = performance.now();
      if (read.stamp !== this.seen) {
        this.seen = read.stamp;
        this.changedAt = now;
        return;
      }
      if (read.stamp === this.loaded || now - this.changedAt < SETTLE_MS) return;
      this.loaded = read.stamp;
      if (!(await this.load(read.files, false))) this.loaded = '';
    } finally {
      this.busy = false;
    }
  }
}
