// Icosphere of the given radius, faces wound counter-clockwise as seen from the centre,
// so their normals point inwards: the balls live inside it.
export function icosphere(subdivisions, radius) {
  const t = (1 + Math.sqrt(5)) / 2;
  const verts = [
    [-1, t, 0], [1, t, 0], [-1, -t, 0], [1, -t, 0],
    [0, -1, t], [0, 1, t], [0, -1, -t], [0, 1, -t],
    [t, 0, -1], [t, 0, 1], [-t, 0, -1], [-t, 0, 1],
  ].map(normalize);
  // Outward-facing (counter-clockwise from outside) icosahedron faces.
  let faces = [
    [0, 11, 5], [0, 5, 1], [0, 1, 7], [0, 7, 10], [0, 10, 11],
    [1, 5, 9], [5, 11, 4], [11, 10, 2], [10, 7, 6], [7, 1, 8],
    [3, 9, 4], [3, 4, 2], [3, 2, 6], [3, 6, 8], [3, 8, 9],
    [4, 9, 5], [2, 4, 11], [6, 2, 10], [8, 6, 7], [9, 8, 1],
  ];

  for (let s = 0; s < subdivisions; s++) {
    const midCache = new Map();
    const mid = (a, b) => {
      const key = a < b ? `${a}_${b}` : `${b}_${a}`;
      let idx = midCache.get(key);
      if (idx === undefined) {
        const va = verts[a], vb = verts[b];
        idx = verts.push(normalize([(va[0] + vb[0]) / 2, (va[1] + vb[1]) / 2, (va[2] + vb[2]) / 2])) - 1;
        midCache.set(key, idx);
      }
      return idx;
    };
    const next = [];
    for (const [a, b, c] of faces) {
      const ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
      next.push([a, ab, ca], [b, bc, ab], [c, ca, bc], [ab, bc, ca]);
    }
    faces = next;
  }

  const vertices = new Float64Array(verts.length * 3);
  verts.forEach((v, i) => {
    vertices[3 * i] = v[0] * radius;
    vertices[3 * i + 1] = v[1] * radius;
    vertices[3 * i + 2] = v[2] * radius;
  });
  const indices = new Uint32Array(faces.length * 3);
  // Swapping two corners flips each face to look inwards.
  faces.forEach(([a, b, c], i) => {
    indices[3 * i] = a;
    indices[3 * i + 1] = c;
    indices[3 * i + 2] = b;
  });
  return { vertices, indices };
}

function normalize(v) {
  const l = Math.hypot(v[0], v[1], v[2]);
  return [v[0] / l, v[1] / l, v[2] / l];
}
