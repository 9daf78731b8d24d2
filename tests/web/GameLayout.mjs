// Where the game's buttons are on a page, worked out from the game's own content as the engine lays it out: the
// scene files' UI rectangles (assets/scenes/*.json), an upright screen's placements (assets/layouts/*.portrait.json)
// and the canvas's reference sizes. Every place the browser test taps is named in PLACES, here and nowhere else.
import fs from 'node:fs';
import path from 'node:path';

// Each: the scene, and the object path from the scene file's top.
export const PLACES = {
  consentContinue: ['Consent', 'Canvas/ConsentPanel/ContinueButton'],
  menuPlay: ['MainMenu', 'Canvas/TitlePanel/Play'],
  firstEnvironment: ['MainMenu', 'Canvas/EnvironmentPanel/Env1'],
  environmentNext: ['MainMenu', 'Canvas/EnvironmentPanel/Next'],
  pendulumStart: ['MainMenu', 'Canvas/PendulumPanel/Start'],
  // The hold control: the lower part of the screen, over the road.
  road: ['GamePlay', 'HUD/Controls/HoldBall'],
  failRestart: ['GamePlay', 'HUD/FailPanel/RestartButton'],
};

// The Canvas component's defaults (engine/ui/Canvas.h) where a scene gives none.
const REFERENCE = { referenceWidth: 1920, referenceHeight: 1080, portraitWidth: 1080, portraitHeight: 1920 };

function xy(v, fallback) {
  return v ? [v[0], v[1]] : fallback;
}

export class GameLayout {
  constructor(assetsDir) {
    this.assetsDir = assetsDir;
    this.scenes = new Map();
  }

  scene(name) {
    if (!this.scenes.has(name)) {
      const file = path.join(this.assetsDir, 'scenes', `${name}.json`);
      const layout = path.join(this.assetsDir, 'layouts', `${name}.portrait.json`);
      this.scenes.set(name, {
        objects: JSON.parse(fs.readFileSync(file, 'utf8')).objects,
        portrait: fs.existsSync(layout) ? JSON.parse(fs.readFileSync(layout, 'utf8')).objects : {},
      });
    }
    return this.scenes.get(name);
  }

  // The chain of objects from the top to PATH, each with its path.
  chain(sceneName, objectPath) {
    const { objects } = this.scene(sceneName);
    const names = objectPath.split('/');
    const out = [];
    let level = objects;
    for (let i = 0; i < names.length; ++i) {
      const o = (level || []).find((c) => c.name === names[i]);
      if (!o) throw new Error(`${sceneName}: no object ${names.slice(0, i + 1).join('/')}`);
      out.push({ object: o, path: names.slice(0, i + 1).join('/') });
      level = o.children;
    }
    return out;
  }

  // The middle of PLACE on a page of WIDTH x HEIGHT CSS pixels, in CSS pixels from the top left.
  centre(place, width, height) {
    const [sceneName, objectPath] = PLACES[place];
    const chain = this.chain(sceneName, objectPath);
    const tall = width < height;
    const canvas = chain.find((c) => (c.object.components || []).some((k) => k.type === 'Canvas'));
    if (!canvas) throw new Error(`${objectPath}: not on a canvas`);
    const c = { ...REFERENCE, ...canvas.object.components.find((k) => k.type === 'Canvas') };
    const upright = tall && c.portraitWidth > 0 && c.portraitHeight > 0;
    const s = Math.min(width / (upright ? c.portraitWidth : c.referenceWidth),
      height / (upright ? c.portraitHeight : c.referenceHeight));
    // The canvas is the whole screen in UI units, origin at the bottom left (engine/ui/UiTree.cpp).
    let box = { x: 0, y: 0, w: width / s, h: height / s };
    const { portrait } = this.scene(sceneName);
    for (const link of chain.slice(chain.indexOf(canvas) + 1)) {
      const rect = (link.object.components || []).find((k) => k.type === 'UIRect');
      if (!rect) continue;
      const o = tall ? portrait[link.path] || {} : {};
      const aMin = xy(o.anchorMin, xy(rect.anchorMin, [0.5, 0.5]));
      const aMax = xy(o.anchorMax, xy(rect.anchorMax, [0.5, 0.5]));
      const pivot = xy(o.pivot, xy(rect.pivot, [0.5, 0.5]));
      const pos = xy(o.position, xy(rect.position, [0, 0]));
      const size = xy(o.size, xy(rect.size, [100, 100]));
      // Each axis as engine/ui/UIRect.cpp places it: the anchors span the parent, the size widens the span.
      const place1 = (start, length, i) => {
        const a0 = start + aMin[i] * length, a1 = start + aMax[i] * length;
        return [a0 + pos[i] - pivot[i] * size[i], a1 - a0 + size[i]];
      };
      const [x, w] = place1(box.x, box.w, 0);
      const [y, h] = place1(box.y, box.h, 1);
      box = { x, y, w, h };
    }
    return { x: (box.x + box.w / 2) * s, y: height - (box.y + box.h / 2) * s };
  }
}
