// The page: the form, the chart and the states, wired together.
import { say, startForm } from "./form.js";
import { allStates, addState, settingsChanged, startStates, statesCsv } from "./states.js";
import { drawChart, exportPng, exportSvg, startChart } from "./chart.js";
import { startProcesses, statesForProcess } from "./process.js";

let current = null; // the pair last solved

function download(name, blob) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

async function start() {
  await startForm((kind, detail) => {
    if (kind === "solved") current = detail;
    if (kind === "settings") settingsChanged();
  });
  startChart({ onPick: (given) => addState(given), download });
  startProcesses();
  await startStates(() => {
    statesForProcess(allStates(), document.getElementById("units").value);
    drawChart(allStates());
  });
  document.getElementById("add-state").addEventListener("click", () => {
    if (!current) return say("Solve a pair first.");
    addState(current.given);
  });
  document.getElementById("export-csv").addEventListener("click", () =>
    download("states.csv", new Blob([statesCsv()], { type: "text/csv" })),
  );
  document.getElementById("export-svg").addEventListener("click", exportSvg);
  document.getElementById("export-png").addEventListener("click", exportPng);
  document.getElementById("copy-link").addEventListener("click", async () => {
    try {
      await navigator.clipboard.writeText(location.href);
      say("Link copied.");
    } catch {
      say(`Link: ${location.href}`);
    }
  });
  document.body.dataset.ready = "true";
}

start().catch((error) => say(error.message));
