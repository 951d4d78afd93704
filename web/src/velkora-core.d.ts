// SPDX-License-Identifier: GPL-3.0-or-later
// The core compiled to WebAssembly (emscripten's module factory).
declare module 'velkora-core' {
  export interface CoreFs {
    mkdir(path: string): void;
    readdir(path: string): string[];
    writeFile(path: string, data: Uint8Array): void;
    readFile(path: string): Uint8Array;
    unlink(path: string): void;
    analyzePath(path: string): { exists: boolean };
    filesystems: { MEMFS: { expandFileStorage(node: MemFile, wanted: number): void } };
  }
  export interface MemFile {
    contents: Uint8Array | null;
    usedBytes: number;
  }
  export interface CoreModule {
    FS: CoreFs;
    // Set by the worker: the core's figures while it reads and totalises.
    onProgress?: (phase: string, records: number, taken: number, done: number, total: number) => void;
    ccall(name: string, ret: 'number' | 'string' | null, types: string[], args: unknown[]): unknown;
  }
  const createVelkoraCore: (options?: object) => Promise<CoreModule>;
  export default createVelkoraCore;
}
