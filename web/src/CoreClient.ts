// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of one core worker: one request at a time, each answered
// in turn; progress reports go to the page while it waits. A worker ended
// with `end` answers nothing more: its pending requests never settle.
import type { AnswerTo, CoreAnswer, CoreRequest, Envelope, Progress, ProgressReport } from './Protocol';

declare const WORKER_SOURCE: string;

let workerUrl = '';

export class CoreClient {
  private worker: Worker;
  private next = 1;
  private waiting = new Map<number, (answer: CoreAnswer) => void>();
  private queue: Promise<unknown> = Promise.resolve();

  constructor(private onProgress: (report: ProgressReport | null) => void) {
    // The worker's script travels inside the page, so the page stays one
    // file that works from disk.
    if (workerUrl === '') workerUrl = URL.createObjectURL(new Blob([WORKER_SOURCE], { type: 'text/javascript' }));
    this.worker = new Worker(workerUrl);
    this.worker.onmessage = (event: MessageEvent<Envelope<CoreAnswer> | Progress>) => {
      const data = event.data;
      if ('progress' in data) {
        this.onProgress(data.progress);
        return;
      }
      const done = this.waiting.get(data.id);
      this.waiting.delete(data.id);
      done?.(data.body);
    };
  }

  // Settles once every request made so far is answered.
  idle(): Promise<unknown> {
    return this.queue.catch(() => undefined);
  }

  // The answer's outcome is one of those of the request's operation.
  request<R extends CoreRequest>(body: R, transfer: Transferable[] = []): Promise<AnswerTo<R>> {
    const run = () =>
      new Promise<AnswerTo<R>>((resolve) => {
        const id = this.next++;
        this.waiting.set(id, resolve as (answer: CoreAnswer) => void);
        this.worker.postMessage({ id, body }, transfer);
      });
    const answer = this.queue.then(run, run);
    this.queue = answer.finally(() => this.onProgress(null));
    return answer;
  }

  // Stops the worker at once, whatever it is doing.
  end(): void {
    this.worker.terminate();
    this.waiting.clear();
  }
}
