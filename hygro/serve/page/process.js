// A process between two of the states: the leaving state and its loads from /api/process,
// as hygro process gives them, drawn on the chart as arrows labelled with the load.
import { ask, say, settings, shown } from "./form.js";

const form = document.getElementById("process-form");
const loadsTable = document.getElementById("loads");
const kLoads = ["dry_air_flow", "sensible", "latent", "total", "water", "heat", "shr"];
const kTitles = {
  dry_air_flow: "Dry-air flow",
  sensible: "Sensible heat",
  latent: "Latent heat",
  total: "Total heat",
  water: "Water added",
  heat: "Heat exchanged",
  shr: "Sensible heat ratio",
};

let entries = []; // the solved states, as the from and to lists offer them
let states = []; // every state, in the order the chart numbers them
let drawn = null; // {kind, from, to, flow, answer}: from and to are state entries
let onChange = () => {};

function pair(entry) {
  return Object.entries(entry.given).map(([name, value]) => `${name}=${value}`).join(",");
}

// The query of hygro process for the kind between the two states at the airflow.
function processParams({ kind, from, to, flow }) {
  const params = settings();
  params.set("kind", kind);
  params.append("in", pair(from));
  params.append("flow", flow);
  if (kind === "mix") {
    params.append("in", pair(to));
    params.append("flow", flow);
  } else if (kind === "heat") {
    const dryBulb = Object.keys(to.state).find((name) => name === "DB" || name === "TDB");
    params.set("to", `${dryBulb}=${to.state[dryBulb]}`);
  } else {
    params.set("to", pair(to));
  }
  return params;
}

function showLoads(answer) {
  const body = loadsTable.querySelector("tbody");
  body.replaceChildren();
  for (const name of kLoads) {
    if (!(name in answer) || answer[name] === null) continue;
    const row = document.createElement("tr");
    const title = document.createElement("th");
    title.scope = "row";
    title.textContent = kTitles[name];
    const value = document.createElement("td");
    value.dataset.load = name;
    value.textContent = shown(answer[name]);
    value.title = String(answer[name]);
    const unit = document.createElement("td");
    unit.textContent = answer.units?.[name] ?? "";
    row.append(title, value, unit);
    body.append(row);
  }
  loadsTable.hidden = false;
}

// The process as the chart draws it, the states numbered from 1 in the list's order of
// those solved: an arrow from each entering state to the leaving one, which is the second
// state for cool and a point of its own ({label, state}, labelled by the kind) for heat
// and mix; the arrow labelled with the kind and its total heat.
export function processOverlay() {
  const overlay = { points: [], arrows: [] };
  if (!drawn?.answer) return overlay;
  const solved = states.filter((entry) => entry.state);
  const number = (entry) => solved.indexOf(entry) + 1;
  const { kind, answer } = drawn;
  let out = number(drawn.to);
  if (kind !== "cool") {
    overlay.points.push({ label: kind, state: answer.out });
    out = solved.length + 1;
  }
  const label = kind === "mix" ? "" : `,label=${kind} ${shown(answer.total)} ${answer.units.total}`;
  overlay.arrows.push(`${number(drawn.from)},${out}${label}`);
  if (kind === "mix") overlay.arrows.push(`${number(drawn.to)},${out}`);
  return overlay;
}

// The process as the link keeps it: KIND,FROM,TO,FLOW with the states by number from 1.
export function processLink() {
  if (!drawn) return null;
  return [drawn.kind, states.indexOf(drawn.from) + 1, states.indexOf(drawn.to) + 1, drawn.flow].join(",");
}

async function compute(process) {
  drawn = process;
  try {
    const answer = await ask("/api/process", processParams(process));
    if (drawn !== process) return;
    process.answer = answer;
    showLoads(answer);
  } catch (error) {
    if (drawn !== process) return;
    drawn = null;
    loadsTable.hidden = true;
    say(error.message);
  }
  onChange();
}

function offerStates() {
  for (const [name, index] of [["from", 0], ["to", 1]]) {
    const select = form.elements[name];
    const chosen = select.selectedIndex;
    select.replaceChildren(...entries.map((entry, i) => new Option(entry.label || `S${i + 1}`, String(i))));
    select.selectedIndex = chosen >= 0 && chosen < entries.length ? chosen : Math.min(index, entries.length - 1);
  }
}

// The states after each change of the list or the settings: the process is asked again
// (its loads in the units now chosen), or dropped with a state it runs between.
export function statesForProcess(allStates, units) {
  states = allStates;
  entries = allStates.filter((entry) => entry.state);
  offerStates();
  document.getElementById("flow-label").textContent = units === "si" ? "Airflow (m3/s)" : "Airflow (cfm)";
  if (!drawn) return;
  if (entries.includes(drawn.from) && entries.includes(drawn.to)) {
    compute({ ...drawn, answer: null });
  } else {
    drawn = null;
    loadsTable.hidden = true;
  }
}

// A process the link names (KIND,FROM,TO,FLOW), once its states are solved.
export function restoreProcess(text) {
  const [kind, from, to, flow] = (text ?? "").split(",");
  const ends = [states[Number(from) - 1], states[Number(to) - 1]];
  if (!kind || !flow || !ends.every((entry) => entry?.state) || ends[0] === ends[1]) return;
  form.elements.kind.value = kind;
  form.elements.from.value = String(entries.indexOf(ends[0]));
  form.elements.to.value = String(entries.indexOf(ends[1]));
  form.elements.flow.value = flow;
  compute({ kind, from: ends[0], to: ends[1], flow });
}

// onProcessChange follows each process drawn or dropped.
export function startProcesses(onProcessChange) {
  onChange = onProcessChange;
  form.addEventListener("submit", (event) => {
    event.preventDefault();
    const from = entries[Number(form.elements.from.value)];
    const to = entries[Number(form.elements.to.value)];
    const flow = form.elements.flow.value.trim();
    if (!from || !to || from === to) return say("Choose two different states for the process.");
    if (flow === "") return say("Give the airflow of the process.");
    say("");
    compute({ kind: form.elements.kind.value, from, to, flow });
  });
}
