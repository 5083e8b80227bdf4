// Seeded start positions: the lowest points of a face-centred cubic lattice inside the
// shell, each nudged by a small jitter. The spacing leaves room for the jitter, so no two
// balls overlap and none touches the wall.
export function placeBalls(sc, rng) {
  const h = sc.lattice_spacing / Math.sqrt(2);
  const rMax = sc.shell_radius - sc.ball_radius - sc.wall_gap;
  const n = Math.ceil(rMax / h);
  const cells = [];
  for (let i = -n; i <= n; i++) {
    for (let j = -n; j <= n; j++) {
      for (let k = -n; k <= n; k++) {
        if ((((i + j + k) % 2) + 2) % 2 !== 0) continue;
        const x = i * h, y = j * h, z = k * h;
        if (x * x + y * y + z * z <= rMax * rMax) cells.push([i, j, k]);
      }
    }
  }
  if (cells.length < sc.balls) {
    throw new Error(`placement: only ${cells.length} lattice points fit, ${sc.balls} needed`);
  }
  cells.sort((a, b) => a[1] - b[1] || a[0] - b[0] || a[2] - b[2]);

  const pos = new Float64Array(sc.balls * 3);
  for (let b = 0; b < sc.balls; b++) {
    const [i, j, k] = cells[b];
    pos[3 * b] = i * h + (2 * rng.unit() - 1) * sc.lattice_jitter;
    pos[3 * b + 1] = j * h + (2 * rng.unit() - 1) * sc.lattice_jitter;
    pos[3 * b + 2] = k * h + (2 * rng.unit() - 1) * sc.lattice_jitter;
  }
  return pos;
}
