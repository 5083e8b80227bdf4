// The force schedule: alternating burst / pull events at seeded gaps, then a steady
// downward pull for the last part of the run. The PRNG draws depend only on the step
// count, never on positions, so every engine sees the same events and powers.
export class Blow {
  constructor(sc, rng) {
    this.sc = sc;
    this.rng = rng;
    this.nextEvent = rng.intInclusive(sc.gap_min, sc.gap_max);
    this.burstNext = true;
    this.events = 0;
  }

  // Fills out[3*i..] with this step's force on ball i; returns false when there is none.
  forces(step, pos, out) {
    const sc = this.sc;
    const n = sc.balls;
    if (step >= sc.pullStart) {
      const [fx, fy, fz] = sc.downward_force;
      for (let i = 0; i < n; i++) {
        out[3 * i] = fx;
        out[3 * i + 1] = fy;
        out[3 * i + 2] = fz;
      }
      return true;
    }
    if (step !== this.nextEvent) return false;

    const rng = this.rng;
    if (this.burstNext) {
      const [ox, oy, oz] = sc.burst_origin;
      for (let i = 0; i < n; i++) {
        const power = rng.intInclusive(sc.power_min, sc.power_max);
        const dx = pos[3 * i] - ox, dy = pos[3 * i + 1] - oy, dz = pos[3 * i + 2] - oz;
        const len = Math.sqrt(dx * dx + dy * dy + dz * dz);
        out[3 * i] = (power * dx) / len;
        out[3 * i + 1] = (power * dy) / len;
        out[3 * i + 2] = (power * dz) / len;
      }
    } else {
      const [tx, ty, tz] = sc.pull_target;
      for (let i = 0; i < n; i++) {
        const power = rng.intInclusive(sc.power_min, sc.power_max);
        out[3 * i] = (tx - pos[3 * i]) * power;
        out[3 * i + 1] = (ty - pos[3 * i + 1]) * power;
        out[3 * i + 2] = (tz - pos[3 * i + 2]) * power;
      }
    }
    this.burstNext = !this.burstNext;
    this.events++;
    this.nextEvent += rng.intInclusive(sc.gap_min, sc.gap_max);
    return true;
  }
}
