// mulberry32, written so every step maps one-to-one onto uint32 maths in C++
// (the C++ runner must draw the very same sequence).
export class Mulberry32 {
  constructor(seed) {
    this.state = seed >>> 0;
  }

  nextU32() {
    this.state = (this.state + 0x6d2b79f5) >>> 0;
    let t = this.state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return (t ^ (t >>> 14)) >>> 0;
  }

  // out / 2^32 is exact in a double.
  unit() {
    return this.nextU32() / 4294967296;
  }

  // out * n < 2^53, so this floor is exact and equals ((uint64)out * n) >> 32.
  intInclusive(lo, hi) {
    return lo + Math.floor((this.nextU32() * (hi - lo + 1)) / 4294967296);
  }
}
