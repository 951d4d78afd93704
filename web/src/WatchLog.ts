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

// What became of a load: done (shown, refused with a word, or cancelled),
// to be tried again (the page was busy), or refused before any run.
export type LoadAnswer = 'done' | 'retry' | 'refused';

// Reads that may fail in a row (a logger holding the file while it writes)
// before the watch gives up.
const READ_FAILURES = 4;

export class WatchLog {
  private files: WatchedFile[] = [];
  private timer: number | null = null;
  private seen = ''; // size and time of the files when last looked at
  private loaded = ''; // ... when last loaded
  private changedAt = 0;
  private busy = false;
  private failures = 0;

  // A change whose load answers 'retry' is loaded at the next look; one
  // refused waits for the next change. A first load not done ends the watch.
  constructor(
    private load: (files: File[], first: boolean) => Promise<LoadAnswer>,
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
      types: [{ description: 'Log', accept: { 'application/octet-stream': ['.lgd', '.adi', '.adif', '.adx', '.l2', '.dbs', '.dbr'] } }],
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
    if (!read) {
      this.stopped(files[0]?.name ?? '');
      return;
    }
    this.seen = this.loaded = read.stamp;
    this.failures = 0;
    this.timer = window.setInterval(() => void this.poll(), POLL_MS);
    if ((await this.load(read.files, true)) !== 'done') this.stop();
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
      return null;
    }
  }

  private async poll(): Promise<void> {
    if (this.busy) return;
    this.busy = true;
    try {
      const read = await this.read();
      if (this.timer === null) return;
      if (!read) {
        if (++this.failures < READ_FAILURES) return;
        this.stop();
        this.stopped(this.files[0]?.name ?? '');
        return;
      }
      this.failures = 0;
      const now = performance.now();
      if (read.stamp !== this.seen) {
        this.seen = read.stamp;
        this.changedAt = now;
        return;
      }
      if (read.stamp === this.loaded || now - this.changedAt < SETTLE_MS) return;
      this.loaded = read.stamp;
      if ((await this.load(read.files, false)) === 'retry') this.loaded = '';
    } finally {
      this.busy = false;
    }
  }
}
