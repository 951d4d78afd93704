// SPDX-License-Identifier: GPL-3.0-or-later
// The charts of a run, drawn as plain SVG from the analysis file's figures.
import type { ChartFigures } from './Protocol';
import { t } from './Texts';

const SVG = 'http://www.w3.org/2000/svg';
const BAND_COLOURS = ['#1f77b4', '#ff7f0e', '#2ca02c', '#d62728', '#9467bd', '#8c564b', '#e377c2', '#7f7f7f', '#bcbd22', '#17becf', '#393b79', '#637939'];
// Drawn at the width they are shown at, so the labels keep their size on
// a phone; the legends wrap onto as many lines as that width needs.
const MAX_WIDTH = 860;
const PLOT_HEIGHT = 168;
const LEFT = 44;
const BOTTOM = 38;
const LEGEND_LINE = 16;
const LEGEND_TOP = 34; // the first legend line's baseline, under the title

interface Layout {
  width: number;
  top: number; // the plot's top, under the title and the legend
  height: number;
}

function node<K extends keyof SVGElementTagNameMap>(name: K, attrs: Record<string, string | number>, text?: string) {
  const el = document.createElementNS(SVG, name);
  for (const [k, v] of Object.entries(attrs)) el.setAttribute(k, String(v));
  if (text !== undefined) el.textContent = text;
  return el;
}

// The top of a scale of four whole, round steps that holds `value`.
function niceMax(value: number): number {
  const raw = Math.max(1, value / 4);
  const power = Math.pow(10, Math.floor(Math.log10(raw)));
  const step = [1, 2, 5, 10].map((m) => m * power).find((s) => s >= raw) ?? 10 * power;
  return step * 4;
}

// The legend's items (colour, text, width) from the left, wrapped.
function legend(svg: SVGSVGElement, width: number, items: [string, string, number][]): void {
  let x = LEFT;
  let y = LEGEND_TOP;
  for (const [colour, text, w] of items) {
    if (x + w > width - 10 && x > LEFT) {
      x = LEFT;
      y += LEGEND_LINE;
    }
    svg.append(node('rect', { x, y: y - 9, width: 10, height: 10, fill: colour }));
    svg.append(node('text', { x: x + 13, y }, text));
    x += w;
  }
}

function layout(width: number, items: [string, string, number][]): Layout {
  let x = LEFT;
  let lines = items.length > 0 ? 1 : 0;
  for (const [, , w] of items) {
    if (x + w > width - 10 && x > LEFT) {
      x = LEFT;
      lines++;
    }
    x += w;
  }
  const top = LEGEND_TOP + 4 + lines * LEGEND_LINE;
  return { width, top, height: top + PLOT_HEIGHT + BOTTOM };
}

function frame(title: string, max: number, label: string, l: Layout, items: [string, string, number][]): SVGSVGElement {
  const svg = node('svg', { viewBox: `0 0 ${l.width} ${l.height}`, width: l.width, height: l.height, role: 'img', 'aria-label': title });
  svg.append(node('text', { x: LEFT, y: 15, 'font-weight': 'bold' }, title));
  legend(svg, l.width, items);
  for (let i = 0; i <= 4; i++) {
    const y = l.top + PLOT_HEIGHT - (PLOT_HEIGHT * i) / 4;
    svg.append(node('line', { x1: LEFT, x2: l.width - 10, y1: y, y2: y, stroke: '#e3e6eb' }));
    svg.append(node('text', { x: LEFT - 4, y: y + 4, 'text-anchor': 'end' }, String(Math.round((max * i) / 4))));
  }
  svg.append(node('text', { x: l.width - 10, y: l.height - 3, 'text-anchor': 'end' }, label));
  return svg;
}

// Every how many slots a label fits (two digits of 11 px text).
function labelStep(slot: number): number {
  return slot >= 18 ? 1 : slot >= 9 ? 2 : slot >= 6 ? 3 : 6;
}

// Stacked bars: `table` holds `count` groups of one figure per band.
function bars(title: string, table: number[], bands: string[], count: number, first: number, width: number): SVGSVGElement {
  const sums = Array.from({ length: count }, (_, g) => bands.reduce((s, _b, k) => s + table[g * bands.length + k], 0));
  const max = niceMax(Math.max(0, ...sums));
  const items = bands.map((b, k): [string, string, number] => [BAND_COLOURS[k], b, 46]);
  const l = layout(width, items);
  const svg = frame(title, max, '', l, items);
  const plot = PLOT_HEIGHT;
  const slot = (width - LEFT - 10) / count;
  const every = labelStep(slot);
  for (let g = 0; g < count; g++) {
    let y = l.top + plot;
    for (let k = 0; k < bands.length; k++) {
      const n = table[g * bands.length + k];
      if (n === 0) continue;
      const h = (plot * n) / max;
      y -= h;
      const bar = node('rect', { x: LEFT + g * slot + 1, y, width: Math.max(1, slot - 2), height: h, fill: BAND_COLOURS[k] });
      bar.append(node('title', {}, `${g + first}: ${bands[k]} ${n}`));
      svg.append(bar);
    }
    if ((g + first) % every === 0 || every === 1) {
      svg.append(node('text', { x: LEFT + g * slot + slot / 2, y: l.top + plot + 14, 'text-anchor': 'middle' }, String(g + first)));
    }
  }
  return svg;
}

function steps(f: ChartFigures, width: number): SVGSVGElement {
  const series: [string, number[], string][] = [
    [t('jaAreas'), f.stepJa, '#1f77b4'],
    [t('dxEntities'), f.stepDx, '#d62728'],
    [t('days'), f.stepDays, '#2ca02c'],
    [t('multiplier'), f.stepMulti, '#111111'],
  ];
  const max = niceMax(Math.max(0, ...series.flatMap(([, v]) => v)));
  const end = Math.max(24, ...f.stepHours.map((h) => Math.ceil(h / 24) * 24));
  const items = series.map(([name, values, colour]): [string, string, number] => {
    const text = `${name} ${values.length ? values[values.length - 1] : 0}`;
    // 11 px text: about 7 px a Latin letter, 12 a kana or kanji.
    const w = Array.from(text).reduce((sum, c) => sum + (c.charCodeAt(0) > 0x2000 ? 12 : 7), 0);
    return [colour, text, 24 + w];
  });
  const l = layout(width, items);
  const svg = frame(t('chartMulti'), max, t('chartHours'), l, items);
  const plot = PLOT_HEIGHT;
  const x = (h: number) => LEFT + ((width - LEFT - 10) * h) / end;
  const y = (v: number) => l.top + plot - (plot * v) / max;
  // A label every so many days that they keep 36 px apart.
  const days = Math.max(1, Math.ceil((end / 24) / Math.max(1, Math.floor((width - LEFT - 10) / 36))));
  for (let d = 0; d <= end; d += 24 * days) svg.append(node('text', { x: x(d), y: l.top + plot + 14, 'text-anchor': 'middle' }, String(d)));
  series.forEach(([, values, colour]) => {
    let path = `M ${x(0)} ${y(0)}`;
    values.forEach((v, i) => {
      path += ` H ${x(f.stepHours[i])} V ${y(v)}`;
    });
    if (values.length > 0) path += ` H ${x(end)}`;
    svg.append(node('path', { d: path, fill: 'none', stroke: colour, 'stroke-width': 2 }));
  });
  return svg;
}

export function drawCharts(area: HTMLElement, figures: ChartFigures | null): void {
  if (!figures) {
    const p = document.createElement('p');
    p.textContent = t('noCharts');
    area.replaceChildren(p);
    return;
  }
  // The dialog is open (or opening) at its width; an SVG border takes 2 px.
  const width = Math.max(280, Math.min(MAX_WIDTH, Math.floor(area.clientWidth || MAX_WIDTH) - 2));
  area.replaceChildren(
    bars(t('chartHour'), figures.perHour, figures.bands, 24, 0, width),
    bars(t('chartDay'), figures.perDay, figures.bands, 31, 1, width),
    steps(figures, width),
  );
}
