// SPDX-License-Identifier: GPL-3.0-or-later
// The charts of a run, drawn as plain SVG from the analysis file's figures.
import type { ChartFigures } from './Protocol';
import { t } from './Texts';

const SVG = 'http://www.w3.org/2000/svg';
const BAND_COLOURS = ['#1f77b4', '#ff7f0e', '#2ca02c', '#d62728', '#9467bd', '#8c564b', '#e377c2', '#7f7f7f', '#bcbd22', '#17becf', '#393b79', '#637939'];
const WIDTH = 860;
const HEIGHT = 230;
const LEFT = 44;
const BOTTOM = 38;
const TOP = 24;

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

function frame(title: string, max: number, label: string): SVGSVGElement {
  const svg = node('svg', { viewBox: `0 0 ${WIDTH} ${HEIGHT}`, role: 'img', 'aria-label': title });
  svg.append(node('text', { x: LEFT, y: 15, 'font-weight': 'bold' }, title));
  const plot = HEIGHT - TOP - BOTTOM;
  for (let i = 0; i <= 4; i++) {
    const y = TOP + plot - (plot * i) / 4;
    svg.append(node('line', { x1: LEFT, x2: WIDTH - 10, y1: y, y2: y, stroke: '#e3e6eb' }));
    svg.append(node('text', { x: LEFT - 4, y: y + 4, 'text-anchor': 'end' }, String(Math.round((max * i) / 4))));
  }
  svg.append(node('text', { x: WIDTH - 10, y: HEIGHT - 3, 'text-anchor': 'end' }, label));
  return svg;
}

// Stacked bars: `table` holds `count` groups of one figure per band.
function bars(title: string, table: number[], bands: string[], count: number, first: number, legend: boolean): SVGSVGElement {
  const sums = Array.from({ length: count }, (_, g) => bands.reduce((s, _b, k) => s + table[g * bands.length + k], 0));
  const max = niceMax(Math.max(0, ...sums));
  const svg = frame(title, max, '');
  const plot = HEIGHT - TOP - BOTTOM;
  const slot = (WIDTH - LEFT - 10) / count;
  for (let g = 0; g < count; g++) {
    let y = TOP + plot;
    for (let k = 0; k < bands.length; k++) {
      const n = table[g * bands.length + k];
      if (n === 0) continue;
      const h = (plot * n) / max;
      y -= h;
      const bar = node('rect', { x: LEFT + g * slot + 1, y, width: Math.max(1, slot - 2), height: h, fill: BAND_COLOURS[k] });
      bar.append(node('title', {}, `${g + first}: ${bands[k]} ${n}`));
      svg.append(bar);
    }
    svg.append(node('text', { x: LEFT + g * slot + slot / 2, y: TOP + plot + 14, 'text-anchor': 'middle' }, String(g + first)));
  }
  if (legend) {
    bands.forEach((b, k) => {
      const x = LEFT + 260 + k * 46;
      svg.append(node('rect', { x, y: 6, width: 10, height: 10, fill: BAND_COLOURS[k] }));
      svg.append(node('text', { x: x + 13, y: 15 }, b));
    });
  }
  return svg;
}

function steps(f: ChartFigures): SVGSVGElement {
  const series: [string, number[], string][] = [
    [t('jaAreas'), f.stepJa, '#1f77b4'],
    [t('dxEntities'), f.stepDx, '#d62728'],
    [t('days'), f.stepDays, '#2ca02c'],
    [t('multiplier'), f.stepMulti, '#111111'],
  ];
  const max = niceMax(Math.max(0, ...series.flatMap(([, v]) => v)));
  const end = Math.max(24, ...f.stepHours.map((h) => Math.ceil(h / 24) * 24));
  const svg = frame(t('chartMulti'), max, t('chartHours'));
  const plot = HEIGHT - TOP - BOTTOM;
  const x = (h: number) => LEFT + ((WIDTH - LEFT - 10) * h) / end;
  const y = (v: number) => TOP + plot - (plot * v) / max;
  for (let d = 0; d <= end; d += 24 * Math.ceil(end / 24 / 16)) svg.append(node('text', { x: x(d), y: TOP + plot + 14, 'text-anchor': 'middle' }, String(d)));
  series.forEach(([name, values, colour], k) => {
    let path = `M ${x(0)} ${y(0)}`;
    values.forEach((v, i) => {
      path += ` H ${x(f.stepHours[i])} V ${y(v)}`;
    });
    if (values.length > 0) path += ` H ${x(end)}`;
    svg.append(node('path', { d: path, fill: 'none', stroke: colour, 'stroke-width': 2 }));
    svg.append(node('rect', { x: LEFT + 200 + k * 140, y: 6, width: 10, height: 10, fill: colour }));
    svg.append(node('text', { x: LEFT + 213 + k * 140, y: 15 }, `${name} ${values.length ? values[values.length - 1] : 0}`));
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
  area.replaceChildren(
    bars(t('chartHour'), figures.perHour, figures.bands, 24, 0, true),
    bars(t('chartDay'), figures.perDay, figures.bands, 31, 1, true),
    steps(figures),
  );
}
