// A process between two of the states: the leaving state and its loads from /api/process,
// as hygro process gives them.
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

let entries = [];

function pair(entry) {
  return Object.entries(entry.given).map(([name, value]) => `${name}=${value}`).join(",");
}

// The query of hygro process for the kind between the two states at the airflow.
function processParams(kind, from, to, flow) {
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

// The states to choose from, after each change of the list.
export function statesForProcess(states, units) {
  entries = states.filter((entry) => entry.state);
  for (const [name, index] of [["from", 0], ["to", 1]]) {
    const select = form.elements[name];
    const chosen = select.selectedIndex;
    select.replaceChildren(...entries.map((entry, i) => new Option(entry.label || `S${i + 1}`, String(i))));
    select.selectedIndex = chosen >= 0 && chosen < entries.length ? chosen : Math.min(index, entries.length - 1);
  }
  document.getElementById("flow-label").textContent = units === "si" ? "Airflow (m3/s)" : "Airflow (cfm)";
}

export function startProcesses() {
  form.addEventListener("submit", async (event) => {
    event.preventDefault();
    const from = entries[Number(form.elements.from.value)];
    const to = entries[Number(form.elements.to.value)];
    const flow = form.elements.flow.value.trim();
    if (!from || !to || from === to) return say("Choose two different states for the process.");
    if (flow === "") return say("Give the airflow of the process.");
    try {
      showLoads(await ask("/api/process", processParams(form.elements.kind.value, from, to, flow)));
      say("");
    } catch (error) {
      loadsTable.hidden = true;
      say(error.message);
    }
  });
}
