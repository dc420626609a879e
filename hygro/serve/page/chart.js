// The chart: hygro's SVG chart of the states (/api/chart.svg), with the pointer as its
// cursor. The SVG says where its plot lies (data-plot="X Y WIDTH HEIGHT" in user units) and
// what it spans (data-db-range, data-hr-range in the chart's units): dry bulb grows to the
// right, humidity ratio upwards from the plot's bottom edge.
import { ask, engine, say, settings, shown, solve, unitOf } from "./form.js";
import { pointText } from "./states.js";

const SVG = "http://www.w3.org/2000/svg";
const box = document.getElementById("chart");
const readout = document.querySelector("[data-readout]");
const zoomForm = document.getElementById("zoom-form");

let svgText = null; // the chart as the server sent it, for export
let readings = []; // dropped readings: {db, hr}
let cursor = null; // the keyboard's cursor: {db, hr}
let hooks = { onPick: () => {}, download: () => {} };
let asking = null; // the pointer position waiting for its readout
let busy = false;

function numbers(text) {
  return (text ?? "").trim().split(/\s+/).map(Number);
}

function chartSvg() {
  return box.querySelector("svg[data-plot]");
}

// The plot box and the ranges it shows, or null when the chart has none.
function frame(svg) {
  if (!svg) return null;
  const [x, y, width, height] = numbers(svg.dataset.plot);
  const [dbMin, dbMax] = numbers(svg.dataset.dbRange);
  const [hrMin, hrMax] = numbers(svg.dataset.hrRange);
  if (![x, y, width, height, dbMin, dbMax, hrMin, hrMax].every(Number.isFinite)) return null;
  return { x, y, width, height, dbMin, dbMax, hrMin, hrMax };
}

// Dry bulb and humidity ratio under a point of the screen, or null outside the plot.
function chartPoint(svg, clientX, clientY) {
  const f = frame(svg);
  const matrix = svg?.getScreenCTM();
  if (!f || !matrix) return null;
  const user = new DOMPoint(clientX, clientY).matrixTransform(matrix.inverse());
  const db = f.dbMin + ((user.x - f.x) / f.width) * (f.dbMax - f.dbMin);
  const hr = f.hrMin + ((f.y + f.height - user.y) / f.height) * (f.hrMax - f.hrMin);
  if (db < f.dbMin || db > f.dbMax || hr < f.hrMin || hr > f.hrMax) return null;
  return { db, hr };
}

function userPoint(f, point) {
  return {
    x: f.x + ((point.db - f.dbMin) / (f.dbMax - f.dbMin)) * f.width,
    y: f.y + f.height - ((point.hr - f.hrMin) / (f.hrMax - f.hrMin)) * f.height,
  };
}

// The pair that names a chart point: the engine's dry bulb and humidity ratio, to the
// digits a pointer can tell apart.
function pairAt(point) {
  const names = engine().chart;
  return { [names.dryBulb]: point.db.toFixed(2), [names.humidityRatio]: point.hr.toFixed(6) };
}

function readoutText(state) {
  return engine()
    .properties.map((p) => `${p.name} ${shown(state[p.name])}${unitOf(p) ? ` ${unitOf(p)}` : ""}`)
    .join(" · ");
}

async function showReadout() {
  if (busy) return;
  busy = true;
  while (asking) {
    const point = asking;
    asking = null;
    const given = pairAt(point);
    readout.dataset.given = Object.entries(given).map(([n, v]) => `${n}=${v}`).join(",");
    try {
      readout.textContent = readoutText(await solve(given));
    } catch (error) {
      readout.textContent = `${Object.entries(given).map(([n, v]) => `${n} ${v}`).join(", ")}: ${error.message}`;
    }
  }
  busy = false;
}

function follow(point) {
  if (!point) {
    readout.textContent = "";
    delete readout.dataset.given;
    return;
  }
  asking = point;
  showReadout();
}

function drawOverlay() {
  const svg = chartSvg();
  const f = frame(svg);
  if (!f) return;
  svg.querySelector("g.page-overlay")?.remove();
  const group = document.createElementNS(SVG, "g");
  group.setAttribute("class", "page-overlay");
  const radius = f.width / 300;
  for (const reading of readings) {
    if (reading.db < f.dbMin || reading.db > f.dbMax || reading.hr < f.hrMin || reading.hr > f.hrMax) continue;
    const at = userPoint(f, reading);
    const dot = document.createElementNS(SVG, "circle");
    dot.setAttribute("class", "reading");
    dot.setAttribute("cx", at.x);
    dot.setAttribute("cy", at.y);
    dot.setAttribute("r", radius);
    group.append(dot);
  }
  if (cursor) {
    const at = userPoint(f, cursor);
    const cross = document.createElementNS(SVG, "path");
    cross.setAttribute("class", "cursor");
    cross.setAttribute("d", `M ${at.x} ${f.y} L ${at.x} ${f.y + f.height} M ${f.x} ${at.y} L ${f.x + f.width} ${at.y}`);
    cross.setAttribute("stroke", "#c0392b");
    cross.setAttribute("stroke-width", f.width / 800);
    group.append(cross);
  }
  svg.append(group);
}

function chartParams(states) {
  const params = settings();
  for (const entry of states) if (entry.state) params.append("point", pointText(entry));
  const zoom = new FormData(zoomForm);
  const dbMin = String(zoom.get("db-min")).trim();
  const dbMax = String(zoom.get("db-max")).trim();
  const hrMax = String(zoom.get("hr-max")).trim();
  if (dbMin !== "" && dbMax !== "") params.set("db-range", `${dbMin},${dbMax}`);
  if (hrMax !== "") params.set("hr-max", hrMax);
  return params;
}

let lastStates = [];

// Draws the chart of states (the states list's entries); a server without the chart says so.
export async function drawChart(states) {
  lastStates = states;
  try {
    const text = await ask("/api/chart.svg", chartParams(states));
    const parsed = new DOMParser().parseFromString(text, "image/svg+xml").documentElement;
    if (parsed.localName !== "svg") throw new Error("the chart could not be read");
    svgText = text;
    box.replaceChildren(document.importNode(parsed, true));
    drawOverlay();
  } catch (error) {
    svgText = null;
    const note = document.createElement("p");
    note.className = "note";
    note.textContent = `No chart: ${error.message}`;
    box.replaceChildren(note);
  }
}

function moveCursor(key, large) {
  const f = frame(chartSvg());
  if (!f) return false;
  cursor ??= { db: (f.dbMin + f.dbMax) / 2, hr: (f.hrMin + f.hrMax) / 4 };
  const step = large ? 10 : 1;
  const db = ((f.dbMax - f.dbMin) / 100) * step;
  const hr = ((f.hrMax - f.hrMin) / 100) * step;
  const moves = { ArrowLeft: [-db, 0], ArrowRight: [db, 0], ArrowUp: [0, hr], ArrowDown: [0, -hr] };
  if (!(key in moves)) return false;
  cursor.db = Math.min(f.dbMax, Math.max(f.dbMin, cursor.db + moves[key][0]));
  cursor.hr = Math.min(f.hrMax, Math.max(f.hrMin, cursor.hr + moves[key][1]));
  drawOverlay();
  follow(cursor);
  return true;
}

// The records of CSV text as hygro writes it: quoted fields may hold commas, quotes
// (doubled) and line ends.
function csvRecords(text) {
  const records = [];
  let record = [];
  let field = "";
  let quoted = false;
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') field += text[++i];
      else if (c === '"') quoted = false;
      else field += c;
    } else if (c === '"') {
      quoted = true;
    } else if (c === ",") {
      record.push(field);
      field = "";
    } else if (c === "\n") {
      record.push(field.replace(/\r$/, ""));
      records.push(record);
      record = [];
      field = "";
    } else {
      field += c;
    }
  }
  if (field !== "" || record.length > 0) records.push([...record, field]);
  return records;
}

// Readings of a CSV as hygro --batch reads them, solved by the server and kept as points.
async function plotReadings(text) {
  const csv = await ask("/api/batch", settings(), { method: "POST", body: text, headers: { "Content-Type": "text/csv" } });
  const [header, ...rows] = csvRecords(csv);
  const names = engine().chart;
  // The solved properties follow the input's columns, then status and message.
  const db = header.lastIndexOf(names.dryBulb);
  const hr = header.lastIndexOf(names.humidityRatio);
  const status = header.length - 2;
  readings = rows
    .filter((cells) => cells[status] === "ok" || cells[status] === "warning")
    .map((cells) => ({ db: Number(cells[db]), hr: Number(cells[hr]) }));
  drawOverlay();
  say(`${readings.length} of ${rows.length} readings plotted.`);
}

export function exportSvg() {
  if (!svgText) return say("No chart to export.");
  hooks.download("chart.svg", new Blob([svgText], { type: "image/svg+xml" }));
}

// The chart as a PNG: the SVG drawn into a canvas at twice its size.
export function exportPng() {
  const svg = chartSvg();
  if (!svgText || !svg) return say("No chart to export.");
  const [, , vbWidth, vbHeight] = numbers(svg.getAttribute("viewBox"));
  const width = parseFloat(svg.getAttribute("width")) || vbWidth;
  const height = parseFloat(svg.getAttribute("height")) || vbHeight;
  const image = new Image();
  const url = URL.createObjectURL(new Blob([svgText], { type: "image/svg+xml" }));
  image.onload = () => {
    const canvas = document.createElement("canvas");
    canvas.width = Math.round(width * 2);
    canvas.height = Math.round(height * 2);
    const context = canvas.getContext("2d");
    context.fillStyle = "#fff";
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.drawImage(image, 0, 0, canvas.width, canvas.height);
    URL.revokeObjectURL(url);
    canvas.toBlob((blob) => hooks.download("chart.png", blob), "image/png");
  };
  image.onerror = () => say("The chart could not be drawn as a picture.");
  image.src = url;
}

export function startChart(chartHooks) {
  hooks = chartHooks;
  box.addEventListener("pointermove", (event) => follow(chartPoint(chartSvg(), event.clientX, event.clientY)));
  box.addEventListener("pointerleave", () => follow(null));
  box.addEventListener("click", (event) => {
    const point = chartPoint(chartSvg(), event.clientX, event.clientY);
    if (point) hooks.onPick(pairAt(point));
  });
  box.addEventListener("keydown", (event) => {
    if (moveCursor(event.key, event.shiftKey)) return event.preventDefault();
    if ((event.key === "Enter" || event.key === " ") && cursor) {
      event.preventDefault();
      hooks.onPick(pairAt(cursor));
    }
  });
  zoomForm.addEventListener("submit", (event) => {
    event.preventDefault();
    drawChart(lastStates);
  });
  document.getElementById("zoom-reset").addEventListener("click", () => {
    zoomForm.reset();
    drawChart(lastStates);
  });
  document.addEventListener("dragover", (event) => {
    event.preventDefault();
    document.body.classList.add("dropping");
  });
  document.addEventListener("dragleave", () => document.body.classList.remove("dropping"));
  document.addEventListener("drop", async (event) => {
    event.preventDefault();
    document.body.classList.remove("dropping");
    const file = event.dataTransfer?.files?.[0];
    if (!file) return;
    try {
      await plotReadings(await file.text());
    } catch (error) {
      say(`${file.name}: ${error.message}`);
    }
  });
}
