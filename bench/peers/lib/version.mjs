// Installed version of an npm package, read from its own package.json.
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

export function installedVersion(pkg) {
  const file = fileURLToPath(new URL(`../node_modules/${pkg}/package.json`, import.meta.url));
  return JSON.parse(readFileSync(file, 'utf8')).version;
}
