// The states kept: each a label and the pair that gives it, solved again whenever the
// settings change; listed with their label and a delete button, kept in the URL's hash so
// that a link reproduces them, and exported as CSV.
import { engine, say, settings, setSettings, shown, solve, unitOf } from "./form.js";

const list = document.getElementById("states");
let states = []; // {label, given: {NAME: text}, state: solved values or null}
let onChange = () => {};

export function allStates() {
  return states;
}

// A state as the chart's --point takes it: "DB=75,WB=65,label=Room".
export function pointText(entry) {
  const pairs = Object.entries(entry.given).map(([name, value]) => `${name}=${value}`);
  if (entry.label) pairs.push(`label=${entry.label}`);
  return pairs.join(",");
}

function parsePoint(text, index) {
  const entry = { label: `S${index + 1}`, given: {}, state: null };
  for (const part of text.split(",")) {
    const equals = part.indexOf("=");
    if (equals <= 0) continue;
    const name = part.slice(0, equals);
    const value = part.slice(equals + 1);
    if (name === "label") entry.label = value;
    else entry.given[name] = value;
  }
  return entry;
}

// Labels stay plain words: a comma would split the point apart.
function cleanLabel(text) {
  return text.replaceAll(",", " ").trim();
}

function writeHash() {
  const params = settings();
  for (const entry of states) params.append("state", pointText(entry));
  history.replaceState(null, "", `#${params}`);
}

export function addState(given, label) {
  const entry = { label: cleanLabel(label ?? `S${states.length + 1}`), given, state: null };
  states.push(entry);
  resolve([entry]).then(changed);
}

async function resolve(entries) {
  await Promise.all(
    entries.map(async (entry) => {
      try {
        entry.state = await solve(entry.given);
      } catch (error) {
        entry.state = null;
        say(`${entry.label}: ${error.message}`);
      }
    }),
  );
}

function changed() {
  writeHash();
  render();
  onChange();
}

export function resolveAll() {
  return resolve(states).then(changed);
}

function summary(entry) {
  const given = Object.entries(entry.given).map(([n, v]) => `${n} ${v}`).join(", ");
  if (!entry.state) return `${given}: not solved`;
  const shownNames = engine().properties.filter((p) => !(p.name in entry.given)).slice(0, 4);
  return `${given} → ${shownNames.map((p) => `${p.name} ${shown(entry.state[p.name])} ${unitOf(p)}`).join(", ")}`;
}

function render() {
  list.replaceChildren();
  states.forEach((entry, index) => {
    const item = document.createElement("li");
    item.className = "state-row";
    const label = document.createElement("input");
    label.value = entry.label;
    label.size = 10;
    label.setAttribute("aria-label", `Label of state ${index + 1}`);
    label.addEventListener("change", () => {
      entry.label = cleanLabel(label.value);
      changed();
    });
    const text = document.createElement("span");
    text.className = "summary";
    text.textContent = summary(entry);
    const remove = document.createElement("button");
    remove.type = "button";
    remove.className = "delete";
    remove.textContent = "Delete";
    remove.setAttribute("aria-label", `Delete state ${index + 1}`);
    remove.addEventListener("click", () => {
      states.splice(index, 1);
      changed();
    });
    item.append(label, text, remove);
    list.append(item);
  });
}

function csvField(text) {
  const value = String(text);
  return /[",\n\r]/.test(value) ? `"${value.replaceAll('"', '""')}"` : value;
}

// label, every property of the engine and patm, one row a solved state.
export function statesCsv() {
  const names = engine().properties.map((p) => p.name);
  const lines = [["label", ...names, "patm"].join(",")];
  for (const entry of states) {
    if (!entry.state) continue;
    lines.push([entry.label, ...names.map((n) => entry.state[n]), entry.state.patm].map(csvField).join(","));
  }
  return `${lines.join("\n")}\n`;
}

// Reads the settings and states of the URL's hash; changed() follows every change.
export function startStates(onStatesChange) {
  onChange = onStatesChange;
  const params = new URLSearchParams(location.hash.slice(1));
  setSettings(params);
  states = params.getAll("state").map(parsePoint).filter((e) => Object.keys(e.given).length === 2);
  return resolveAll();
}

export function settingsChanged() {
  return resolveAll();
}
