// The form: engine, units, pressure and any two properties, solved by /api/state; the
// state's properties in the table.

const form = document.getElementById("state-form");
const engineSelect = document.getElementById("engine");
const unitsSelect = document.getElementById("units");
const pressureKind = document.getElementById("pressure-kind");
const pressureInput = document.getElementById("pressure");
const fields = document.getElementById("property-fields");
const message = document.getElementById("message");
const tableBody = document.querySelector("#properties tbody");

let engines = [];

// The engine chosen, as /api/engines describes it.
export function engine() {
  return engines.find((e) => e.name === engineSelect.value) ?? engines[0];
}

// The unit of a property in the units chosen.
export function unitOf(property) {
  return unitsSelect.value === "si" ? property.si : property.english;
}

// engine, units and the pressure or altitude, as every API request takes them.
export function settings() {
  const params = new URLSearchParams({ engine: engineSelect.value, units: unitsSelect.value });
  const pressure = pressureInput.value.trim();
  if (pressure !== "") params.set(pressureKind.value, pressure);
  return params;
}

export function setSettings(params) {
  if (params.has("engine")) engineSelect.value = params.get("engine");
  buildFields();
  if (params.has("units")) unitsSelect.value = params.get("units");
  for (const kind of ["patm", "altitude"]) {
    if (params.has(kind)) {
      pressureKind.value = kind;
      pressureInput.value = params.get(kind);
    }
  }
  showPressureLabel();
}

// The answer of an API request: its JSON or text, or an Error with the server's message.
export async function ask(path, params, init) {
  const response = await fetch(`${path}?${params}`, init);
  const type = response.headers.get("Content-Type") ?? "";
  const body = type.startsWith("application/json") ? await response.json() : await response.text();
  if (!response.ok) throw new Error(body?.error ?? `${response.status} ${response.statusText}`);
  return body;
}

// The state of a pair: {NAME: value, ..., patm, given}.
export function solve(given) {
  const params = settings();
  for (const [name, value] of Object.entries(given)) params.set(name, value);
  return ask("/api/state", params);
}

export function say(text) {
  message.textContent = text;
}

// A value as the table shows it: six significant digits, the full value on hover.
export function shown(value) {
  return Number.isFinite(value) ? String(Number(value.toPrecision(6))) : "";
}

export function showState(state) {
  tableBody.replaceChildren();
  for (const property of engine().properties) {
    const row = document.createElement("tr");
    const name = document.createElement("th");
    name.scope = "row";
    name.textContent = `${property.name} `;
    const description = document.createElement("span");
    description.className = "hint";
    description.textContent = property.description;
    name.append(description);
    const value = document.createElement("td");
    value.dataset.property = property.name;
    if (state) {
      value.textContent = shown(state[property.name]);
      value.title = String(state[property.name]);
    }
    const unit = document.createElement("td");
    unit.textContent = unitOf(property);
    row.append(name, value, unit);
    tableBody.append(row);
  }
}

// The two properties typed, {DB: "75", WB: "65"}, or an Error saying what is missing.
export function typedPair() {
  const typed = {};
  for (const input of fields.querySelectorAll("input")) {
    if (input.value.trim() !== "") typed[input.name] = input.value.trim();
  }
  const count = Object.keys(typed).length;
  if (count !== 2) throw new Error(`Type two properties (${count} typed).`);
  return typed;
}

export function fillPair(given) {
  for (const input of fields.querySelectorAll("input")) {
    input.value = given[input.name] ?? "";
    input.classList.toggle("given", input.value !== "");
  }
}

function buildFields() {
  const current = engine();
  fields.querySelectorAll("label").forEach((label) => label.remove());
  for (const property of current.properties) {
    const label = document.createElement("label");
    label.title = property.description;
    label.append(`${property.name} (${unitOf(property) || "-"})`);
    const input = document.createElement("input");
    input.name = property.name;
    input.inputMode = "decimal";
    input.autocomplete = "off";
    input.addEventListener("input", () => input.classList.toggle("given", input.value.trim() !== ""));
    label.append(input);
    fields.append(label);
  }
  for (const option of unitsSelect.options) option.disabled = !current.units.includes(option.value);
  if (!current.units.includes(unitsSelect.value)) unitsSelect.value = current.units[0];
  showState(null);
}

function showPressureLabel() {
  const altitude = pressureKind.value === "altitude";
  document.getElementById("pressure-label").textContent = altitude ? "Altitude (m)" : `Pressure (${unitsSelect.value === "si" ? "kPa" : "psia"})`;
  pressureInput.placeholder = altitude ? "0" : "1 atm";
}

// Sets the form up from /api/engines; onChange(kind) follows every change of a setting
// ("settings") and every pair solved ("solved", state).
export async function startForm(onChange) {
  engines = (await ask("/api/engines", new URLSearchParams())).engines;
  for (const e of engines) engineSelect.add(new Option(`${e.name}: ${e.title}`, e.name));
  buildFields();
  showPressureLabel();
  engineSelect.addEventListener("change", () => {
    buildFields();
    onChange("settings");
  });
  unitsSelect.addEventListener("change", () => {
    buildFields();
    showPressureLabel();
    onChange("settings");
  });
  pressureKind.addEventListener("change", () => {
    showPressureLabel();
    onChange("settings");
  });
  pressureInput.addEventListener("change", () => onChange("settings"));
  document.getElementById("clear-fields").addEventListener("click", () => {
    fillPair({});
    showState(null);
    say("");
  });
  form.addEventListener("submit", async (event) => {
    event.preventDefault();
    try {
      const given = typedPair();
      const state = await solve(given);
      say("");
      showState(state);
      onChange("solved", { given, state });
    } catch (error) {
      say(error.message);
    }
  });
}
