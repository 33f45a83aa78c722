// A saved file with the lines that carry the clock of its save masked, as
// the golden tests mask them: the report's date and time (lines 2 and 3), a
// normal-curve file's line 3.
export function masked(name, bytes) {
  const lines = Buffer.from(bytes).toString("latin1").split("\n");
  const clock = name.endsWith("-0_output.txt") ? [1, 2] : name.includes("Normal density") ? [2] : [];
  for (const i of clock) if (i < lines.length) lines[i] = "(clock)\r";
  return lines.join("\n");
}
