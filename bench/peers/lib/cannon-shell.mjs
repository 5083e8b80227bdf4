// The shell for cannon-es. One Trimesh of every triangle is correct but slow: cannon's
// octree hands each sphere query ~200 of the 1280 triangles. So the same triangles are
// split into patches (the descendants of one face of the once-subdivided icosahedron,
// contiguous in the icosphere's index order), each its own Trimesh shape on one static
// body, placed at its centroid so cannon's per-shape bounding-sphere test culls it.
export function cannonShell(CANNON, mesh, subdivisions, patched) {
  const body = new CANNON.Body({ mass: 0, type: CANNON.Body.STATIC });
  const triCount = mesh.indices.length / 3;
  if (!patched || subdivisions < 1) {
    body.addShape(new CANNON.Trimesh(Array.from(mesh.vertices), Array.from(mesh.indices)));
    return body;
  }
  const perPatch = 4 ** (subdivisions - 1);
  for (let first = 0; first < triCount; first += perPatch) {
    const local = new Map();
    const verts = [];
    const idx = [];
    for (let t = first; t < first + perPatch; t++) {
      for (let c = 0; c < 3; c++) {
        const vi = mesh.indices[3 * t + c];
        if (!local.has(vi)) {
          local.set(vi, verts.length / 3);
          verts.push(mesh.vertices[3 * vi], mesh.vertices[3 * vi + 1], mesh.vertices[3 * vi + 2]);
        }
        idx.push(local.get(vi));
      }
    }
    const nv = verts.length / 3;
    const centre = [0, 0, 0];
    for (let i = 0; i < verts.length; i++) centre[i % 3] += verts[i] / nv;
    for (let i = 0; i < verts.length; i++) verts[i] -= centre[i % 3];
    body.addShape(new CANNON.Trimesh(verts, idx), new CANNON.Vec3(...centre));
  }
  return body;
}
