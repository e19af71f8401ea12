// Reads the PNG pictures Chromium's Page.captureScreenshot gives (8 bits a channel, grey, RGB or
// RGBA, not interlaced) with node's own zlib, and measures what the page tests look at in them.
import { inflateSync } from 'node:zlib';

export function readPng(buffer) {
  if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG picture');
  let offset = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('latin1', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, colour, , , interlace] = body.subarray(8, 13);
      channels = { 0: 1, 2: 3, 4: 2, 6: 4 }[colour];
      if (depth !== 8 || !channels || interlace !== 0) {
        throw new Error(`PNG of depth ${depth}, colour type ${colour}, interlace ${interlace}: not read here`);
      }
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const row = pixels.subarray(y * stride, (y + 1) * stride);
    const above = y > 0 ? pixels.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? row[i - channels] : 0;
      const b = above[i];
      const c = i >= channels ? above[i - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = a;
      else if (filter === 2) predicted = b;
      else if (filter === 3) predicted = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const [pa, pb, pc] = [Math.abs(p - a), Math.abs(p - b), Math.abs(p - c)];
        predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      row[i] = (line[i] + predicted) & 0xff;
    }
  }
  const rgb = (x, y) => {
    const at = (y * width + x) * channels;
    return channels >= 3 ? [pixels[at], pixels[at + 1], pixels[at + 2]] : [pixels[at], pixels[at], pixels[at]];
  };
  return { width, height, rgb };
}

// The colours of a region (the whole picture unless given), each channel cut to 32 levels so
// that the software renderer's dithering does not count: how many distinct ones, and the share
// of the region the commonest one covers.
export function colours(picture, { x = 0, y = 0, width = picture.width, height = picture.height } = {}) {
  const counts = new Map();
  const [x0, y0] = [Math.max(0, Math.round(x)), Math.max(0, Math.round(y))];
  const [x1, y1] = [Math.min(picture.width, Math.round(x + width)), Math.min(picture.height, Math.round(y + height))];
  for (let j = y0; j < y1; ++j) {
    for (let i = x0; i < x1; ++i) {
      const [r, g, b] = picture.rgb(i, j);
      const key = ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
      counts.set(key, (counts.get(key) ?? 0) + 1);
    }
  }
  const total = Math.max(1, (x1 - x0) * (y1 - y0));
  return { distinct: counts.size, commonest: Math.max(0, ...counts.values()) / total };
}

// The share of a region's pixels that differ between two pictures by more than a little in some
// channel; the region may stand elsewhere in the second picture (same size), as a scrolled
// list's cell does.
export function changed(before, after, region, regionAfter = region) {
  const [x0, y0] = [Math.round(region.x), Math.round(region.y)];
  const [dx, dy] = [Math.round(regionAfter.x) - x0, Math.round(regionAfter.y) - y0];
  let differ = 0;
  let total = 0;
  for (let j = y0; j < y0 + Math.round(region.height); ++j) {
    for (let i = x0; i < x0 + Math.round(region.width); ++i) {
      const inside = (picture, x, y) => x >= 0 && y >= 0 && x < picture.width && y < picture.height;
      if (!inside(before, i, j) || !inside(after, i + dx, j + dy)) continue;
      const [p, q] = [before.rgb(i, j), after.rgb(i + dx, j + dy)];
      if (p.some((value, k) => Math.abs(value - q[k]) > 24)) ++differ;
      ++total;
    }
  }
  return differ / Math.max(1, total);
}
