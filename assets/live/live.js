// Live results of the Chronalis station: one snapshot, then numbered events
// over a WebSocket (docs/live-feed.md). The clock runs here, from the
// phase's start tick and the station's tick; names are set as text only.
"use strict";

const Live = (() => {
  const WRAP = 4294967296;
  let state = null;      // the last snapshot with every event applied
  let offset = null;     // station tick minus performance.now(), best seen
  let socket = null;
  let renderers = [];

  function ticksBetween(from, to) {
    let d = (to - from) % WRAP;
    if (d < 0) d += WRAP;
    if (d >= WRAP / 2) d -= WRAP;
    return d;
  }

  // The station's tick now. The smallest delay seen is the best estimate.
  function stationNow() {
    return Math.floor(performance.now() + offset);
  }

  function sample(tick) {
    const o = tick - performance.now();
    if (offset === null || o > offset) offset = o;
  }

  // Hundredths a row shows: the station's frozen value, or the running clock.
  function shown(row) {
    const r = state && state.round;
    if (!r) return 0;
    const c = r.clock;
    const frozen = c.shown[row - 1];
    if (frozen !== null && frozen !== undefined) return frozen;
    const h = Math.trunc(ticksBetween(c.phaseStartTick, stationNow()) / 10);
    if (c.countdown) return Math.max(0, c.countdownLength * 100 - h);
    return Math.max(0, h);
  }

  function timeText(h) {
    const s = Math.trunc(h / 100), c = h % 100;
    return s + "," + (c < 10 ? "0" : "") + c;
  }

  function pointsText(p) {
    return Number(p || 0).toFixed(2).replace(".", ",");
  }

  function setText(id, text) {
    const el = document.getElementById(id);
    if (el && el.textContent !== text) el.textContent = text;
  }

  function show(id, visible) {
    const el = document.getElementById(id);
    if (el) el.hidden = !visible;
  }

  function connect() {
    const scheme = location.protocol === "https:" ? "wss://" : "ws://";
    socket = new WebSocket(scheme + location.host + "/api/events");
    socket.onmessage = (m) => receive(JSON.parse(m.data));
    socket.onclose = () => { socket = null; setTimeout(connect, 1000); };
  }

  function receive(msg) {
    if (msg.type === "snapshot") {
      offset = null;
      sample(msg.tick);
      state = msg;
    } else if (msg.type === "event") {
      if (!state || msg.seq !== state.seq + 1) {
        // A gap: what we hold is no longer the station's; start afresh.
        state = null;
        if (socket) socket.close();
        return;
      }
      sample(msg.tick);
      for (const part of ["round", "results", "titles"])
        if (part in msg) state[part] = msg[part];
      state.seq = msg.seq;
    }
    draw();
  }

  function draw() {
    if (!state) return;
    document.body.dataset.stage = state.round.stage;
    for (const r of renderers) r(state);
  }

  function tick() {
    if (state && state.round.clock.running) draw();
  }

  function start(...renderFns) {
    renderers = renderFns;
    connect();
    setInterval(tick, 40);
  }

  // The ranked rows with a rank, in their order.
  function ranked(results) {
    return results.rows.filter((row) => row[8] && /^\d+$/.test(row[8]));
  }

  // The starter's own row once entered.
  function starterRow(s) {
    if (s.round.stage !== "entered") return null;
    return s.results.rows.find((row) => row[0] === s.round.starter.startNo) || null;
  }

  // The leader's points and time in the last phase he rode.
  function timeToBeat(s) {
    const leader = ranked(s.results)[0];
    if (!leader) return "";
    const two = leader[7] && leader[7] !== "-" && s.round.phases === 2;
    const pts = two ? leader[6] : leader[4];
    const time = two ? leader[7] : leader[5];
    return pts + " Pkt. / " + time + " s";
  }

  return { start, shown, timeText, pointsText, setText, show, ranked, starterRow, timeToBeat,
           get state() { return state; } };
})();

// Fills a table body with rows of text cells.
function fillRows(tbody, rows, columns) {
  const doc = tbody.ownerDocument;
  const fresh = doc.createElement("tbody");
  fresh.id = tbody.id;
  for (const row of rows) {
    const tr = doc.createElement("tr");
    for (const c of columns) {
      const td = doc.createElement("td");
      td.textContent = row[c];
      tr.appendChild(td);
    }
    fresh.appendChild(tr);
  }
  tbody.replaceWith(fresh);
}

// The parts every page shows the same way: the starter, the clock, the faults.
function renderRound(s) {
  const r = s.round, st = r.starter;
  Live.setText("titel1", s.titles.line1);
  Live.setText("titel2", s.titles.line2);
  Live.setText("startnr", st.startNo);
  Live.setText("pferd", st.horse);
  Live.setText("reiter", st.rider);
  Live.setText("verein", st.club);
  const row = r.clock.countdown ? 1 : r.phase;
  Live.setText("zeit", Live.timeText(Live.shown(row)));
  Live.setText("zeit1", Live.timeText(Live.shown(1)));
  Live.setText("zeit2", Live.timeText(Live.shown(2)));
  Live.show("phase2", r.phases === 2);
  Live.setText("phasename", r.clock.countdown ? "Countdown" : (r.phases === 2 ? r.phase + ". Phase" : ""));
  const f = r.faults[r.phase - 1];
  Live.setText("fehler", Live.pointsText(f.obstacle));
  Live.setText("zeitfehler", Live.pointsText(f.timePoints));
  Live.setText("strafsek", Live.pointsText(f.penalty));
  Live.setText("gesamt", Live.pointsText(r.total));
  Live.setText("ez", r.timeAllowed[r.phase - 1] + " s");
  Live.setText("status", r.status.trim());
  const own = Live.starterRow(s);
  Live.setText("rang", own ? own[8] : "");
  Live.show("ergebnis", !!own);
  document.body.classList.toggle("rot", r.overTime || (r.clock.countdown && Live.shown(1) <= 1000 && r.stage !== "ready"));
}
