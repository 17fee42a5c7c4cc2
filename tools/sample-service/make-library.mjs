// Builds the sample library: media under library/media (served at /aulavera/)
// and the API documents under library/api. Media URLs in the documents use the
// MEDIA_TOKEN placeholder; the server puts its own media base there when serving.
// Run through make-library.sh, which makes sure the Debian tools are present.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { CONVERT } from '../programs.mjs';
import { makeLiteracyBooklets } from './booklets/literacy.mjs';
import { makeMatematicas } from './booklets/matematicas.mjs';
import { MEDIA_TOKEN } from './library-layout.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const LIB = path.join(here, 'library');
const MEDIA = path.join(LIB, 'media');
const API = path.join(LIB, 'api');
const WORK = fs.mkdtempSync(path.join(os.tmpdir(), 'aul-sample-'));
const FONT = '/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf';
const RATE = 22050;

const BOOK = 'el-pollito-pito';
const BOOKLET = 'lengua-espanola';

function run(cmd, args) {
  return execFileSync(cmd, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
}

function outPath(rel) {
  const p = path.join(MEDIA, rel);
  fs.mkdirSync(path.dirname(p), { recursive: true });
  return p;
}

const url = (rel) => `${MEDIA_TOKEN}/${rel}`;

// ---------- speech ----------

const wordCache = new Map();
let tmpCounter = 0;
const tmp = (ext) => path.join(WORK, `t${++tmpCounter}.${ext}`);

function samplesOf(file) {
  return Number(run('soxi', ['-s', file]).trim());
}

function silence(samples) {
  const f = tmp('wav');
  // Rate and channels go before -n so that they describe the null input itself.
  run('sox', ['-r', String(RATE), '-c', '1', '-n', '-b', '16', f, 'trim', '0', `${samples}s`]);
  return f;
}

// Letters, digits and accents only: punctuation would add pauses to a lone word.
function spoken(word) {
  return word.replace(/[{}]/g, '').replace(/^[^\p{L}\p{N}]+|[^\p{L}\p{N}]+$/gu, '');
}

// One word synthesised alone, leading and trailing silence cut off.
function synthWord(word) {
  const text = spoken(word) || word;
  if (wordCache.has(text)) return wordCache.get(text);
  const raw = tmp('wav');
  run('espeak-ng', ['-v', 'es', '-s', '135', '-w', raw, '--', text]);
  const norm = tmp('wav');
  run('sox', [raw, '-r', String(RATE), '-c', '1', '-b', '16', norm]);
  const trimmed = tmp('wav');
  run('sox', [norm, trimmed, 'silence', '1', '0.01', '0.5%', 'reverse', 'silence', '1', '0.01', '0.5%', 'reverse']);
  let file = trimmed;
  let samples = samplesOf(trimmed);
  if (samples === 0) {
    file = norm;
    samples = samplesOf(norm);
  }
  const clip = { file, samples };
  wordCache.set(text, clip);
  return clip;
}

const LEAD = Math.round(0.2 * RATE);
const GAP = Math.round(0.12 * RATE);
const TAIL = Math.round(0.3 * RATE);
const secs = (samples) => Math.round((samples / RATE) * 1000) / 1000;

function encodeMp3(wav, rel) {
  run('ffmpeg', ['-hide_banner', '-loglevel', 'error', '-y', '-i', wav, '-ac', '1', '-ar', String(RATE),
    '-c:a', 'libmp3lame', '-b:a', '40k', '-map_metadata', '-1', '-fflags', '+bitexact', '-flags:a', '+bitexact',
    outPath(rel)]);
}

// Narration built word by word: each word's start and end come from the sample
// counts of the clips actually concatenated, so the timings match the audio.
const spokenCache = new Map();
function speak(text, rel) {
  const words = text.split(/\s+/).filter(Boolean);
  const key = `${rel}\n${text}`;
  if (spokenCache.has(key)) return spokenCache.get(key);
  const parts = [silence(LEAD)];
  const timings = [];
  let cursor = LEAD;
  words.forEach((word, i) => {
    if (i > 0) {
      parts.push(silence(GAP));
      cursor += GAP;
    }
    const clip = synthWord(word);
    parts.push(clip.file);
    timings.push({ word, start: secs(cursor), end: secs(cursor + clip.samples) });
    cursor += clip.samples;
  });
  parts.push(silence(TAIL));
  const wav = tmp('wav');
  run('sox', [...parts, wav]);
  if (samplesOf(wav) !== cursor + TAIL) throw new Error(`narration length mismatch in ${rel}`);
  encodeMp3(wav, rel);
  const result = { url: url(rel), timings };
  spokenCache.set(key, result);
  return result;
}

// A whole sentence in one go, for audio that needs no word timings.
function speakSentence(text, rel) {
  const raw = tmp('wav');
  run('espeak-ng', ['-v', 'es', '-s', '135', '-w', raw, '--', text]);
  encodeMp3(raw, rel);
  return url(rel);
}

const plain = (timings) => timings.map(({ start, end }) => ({ start, end }));

// ---------- pictures and video ----------

function picture(rel, { w, h, sky, ground, sun = true, shapes = [], label }) {
  const args = ['-size', `${w}x${h}`, `gradient:${sky}`,
    '-fill', ground, '-draw', `rectangle 0,${Math.round(h * 0.7)} ${w},${h}`];
  if (sun) args.push('-fill', '#FFD54A', '-draw', `circle ${Math.round(w * 0.85)},${Math.round(h * 0.18)} ${Math.round(w * 0.85 + h * 0.08)},${Math.round(h * 0.18)}`);
  for (const s of shapes) args.push('-fill', s.fill, '-draw', s.draw);
  if (label) {
    args.push('-font', FONT, '-pointsize', String(Math.round(h / 7)), '-fill', '#1F2937',
      '-gravity', 'south', '-annotate', `+0+${Math.round(h * 0.06)}`, label);
  }
  args.push('-strip', '-quality', '72', outPath(rel));
  run(CONVERT, args);
  return url(rel);
}

// A chick drawn at (x, y) with body radius r.
function chick(x, y, r) {
  return [
    { fill: '#FFE14D', draw: `ellipse ${x},${y} ${r},${Math.round(r * 0.85)} 0,360` },
    { fill: '#FFE14D', draw: `circle ${x + r * 0.7},${y - r * 0.8} ${x + r * 0.7 + r * 0.5},${y - r * 0.8}` },
    { fill: '#1F2937', draw: `circle ${x + r * 0.85},${y - r * 0.9} ${x + r * 0.85 + r * 0.08},${y - r * 0.9}` },
    { fill: '#F28C28', draw: `polygon ${x + r * 1.15},${y - r * 0.85} ${x + r * 1.5},${y - r * 0.75} ${x + r * 1.15},${y - r * 0.65}` },
  ];
}

// A plain drawing: shapes on a flat background.
function drawing(rel, { w = 240, h = 240, bg, shapes }) {
  const args = ['-size', `${w}x${h}`, `xc:${bg}`];
  for (const s of shapes) args.push('-fill', s.fill, '-draw', s.draw);
  run(CONVERT, [...args, '-strip', outPath(rel)]);
  return url(rel);
}

function icon(rel, text, bg) {
  run(CONVERT, ['-size', '240x240', `xc:${bg}`, '-font', FONT, '-pointsize', '40', '-fill', '#1F2937',
    '-gravity', 'center', '-annotate', '+0+0', text, '-strip', outPath(rel)]);
  return url(rel);
}

// A short sign-language stand-in clip; with mp4 it also writes the MP4 twin.
function signClip(relStem, label, { mp4 = true, poster = false } = {}) {
  const webm = outPath(`${relStem}.webm`);
  run('ffmpeg', ['-hide_banner', '-loglevel', 'error', '-y', '-f', 'lavfi', '-i',
    `testsrc2=size=160x120:rate=10:duration=2,drawtext=fontfile=${FONT}:text='${label}':fontsize=18:fontcolor=white:box=1:boxcolor=black@0.6:x=(w-tw)/2:y=h-th-8`,
    '-c:v', 'libvpx', '-b:v', '60k', '-an', '-map_metadata', '-1', '-fflags', '+bitexact', webm]);
  const result = { webm: url(`${relStem}.webm`) };
  if (mp4) {
    run('ffmpeg', ['-hide_banner', '-loglevel', 'error', '-y', '-i', webm, '-c:v', 'libx264', '-preset', 'veryfast',
      '-crf', '34', '-pix_fmt', 'yuv420p', '-movflags', '+faststart', '-an', '-map_metadata', '-1',
      '-fflags', '+bitexact', outPath(`${relStem}.mp4`)]);
    result.mp4 = url(`${relStem}.mp4`);
  }
  if (poster) {
    run('ffmpeg', ['-hide_banner', '-loglevel', 'error', '-y', '-i', webm, '-frames:v', '1', '-q:v', '6',
      outPath(`${relStem}.jpg`)]);
    result.poster = url(`${relStem}.jpg`);
  }
  return result;
}

// Sign-language key of a glossary word: lower case without combining marks.
const signKey = (word) => word.toLowerCase().normalize('NFD').replace(/[\u0300-\u036f]/g, '');

// ---------- the picture book ----------

function makeBook() {
  const B = `books/${BOOK}`;
  // Dark text on a pale paper panel painted into the picture, where a printed
  // book sets its text, so the page reads well with no text background on.
  const LEFT_PANEL = { x0: 30, x1: 690 };
  const RIGHT_PANEL = { x0: 710, x1: 1370 };
  const panel = ({ x0, x1 }, y1) => ({ fill: '#FFFBEFE6', draw: `roundrectangle ${x0},22 ${x1},${y1} 26,26` });
  const pagesText = [
    { blocks: ['Pito es un pollito amarillo.', 'Vive en un granero\ncon su mamá gallina.'],
      scene: 'el pollito delante del granero rojo',
      description: 'En la imagen se ve un pollito amarillo delante de un granero rojo.',
      sky: '#BDE8FF-#F4FBFF', ground: '#8BC34A', sun: false,
      shapes: [{ fill: '#C0392B', draw: 'rectangle 880,260 1250,490' }, { fill: '#7B241C', draw: 'polygon 860,270 1065,130 1270,270' }, ...chick(620, 440, 70), panel(LEFT_PANEL, 250)] },
    { blocks: ['Un día, Pito busca maíz en el campo.'],
      scene: 'el pollito entre las plantas de maíz',
      description: 'El pollito camina entre plantas de maíz altas y verdes.',
      sky: '#FFE9B0-#FFF8E1', ground: '#9CCC65',
      shapes: [{ fill: '#558B2F', draw: 'rectangle 300,230 330,490' }, { fill: '#558B2F', draw: 'rectangle 450,210 480,490' }, { fill: '#F9D71C', draw: 'ellipse 345,290 18,45 0,360' }, ...chick(700, 450, 60), panel(LEFT_PANEL, 190)] },
    { blocks: ['Pito encuentra un nido vacío', 'bajo un árbol grande.'],
      scene: 'el pollito mira un nido bajo un árbol',
      description: 'Bajo un árbol hay un nido de ramitas, y el pollito lo mira con curiosidad.',
      sky: '#CFE8FF-#EEF7FF', ground: '#7CB342',
      shapes: [{ fill: '#6D4C41', draw: 'rectangle 980,180 1040,490' }, { fill: '#2E7D32', draw: 'circle 1010,170 1010,40' }, { fill: '#8D6E63', draw: 'ellipse 820,480 70,25 0,360' }, ...chick(560, 440, 60), panel(LEFT_PANEL, 220)] },
    { blocks: ['Pito vuelve a casa', 'y abraza a su mamá.'],
      scene: 'el pollito y la gallina al atardecer',
      description: 'El pollito y la gallina están juntos delante del granero al atardecer.',
      sky: '#FFB88C-#FFE3C4', ground: '#8BC34A', sun: false,
      shapes: [{ fill: '#C0392B', draw: 'rectangle 100,220 470,490' }, { fill: '#7B241C', draw: 'polygon 80,230 285,90 490,230' }, { fill: '#FFFFFF', draw: 'ellipse 820,400 120,95 0,360' }, { fill: '#D32F2F', draw: 'circle 900,290 915,290' }, ...chick(650, 460, 50), panel(RIGHT_PANEL, 220)] },
  ];
  const positions = [
    [{ top: '6%', left: '4%' }, { top: '22%', left: '4%' }],
    [{ top: '6%', left: '4%' }],
    [{ top: '6%', left: '4%' }, { top: '20%', left: '4%' }],
    [{ top: '6%', right: '4%' }, { top: '20%', right: '4%' }],
  ];

  const pages = pagesText.map((p, i) => {
    const n = i + 1;
    const imageUrl = picture(`${B}/pages/page-${n}.jpg`, { w: 1400, h: 700, sky: p.sky, ground: p.ground, sun: p.sun, shapes: p.shapes });
    // One narration clip per page; both text blocks follow it, the second one
    // continuing where the first one ends.
    const narration = speak(p.blocks.join(' '), `${B}/audio/page-${n}.mp3`);
    let offset = 0;
    const textBlocks = p.blocks.map((text, j) => {
      const count = text.split(/\s+/).filter(Boolean).length;
      const wordTimestamps = narration.timings.slice(offset, offset + count);
      offset += count;
      return {
        id: `p${n}-b${j + 1}`,
        text,
        position: positions[i][j],
        maxWidth: '45%',
        fontSize: 30,
        fontWeight: '700',
        lineHeight: '1.35',
        textColor: '#1F2937',
        backgroundColor: '#FFFBEF',
        wordTimestamps,
        audioSegmentId: 1,
      };
    });
    const video = signClip(`${B}/video/page-${n}`, `LSE ${n}`);
    return {
      number: n,
      title: `Página ${n}`,
      background_image: imageUrl,
      content: {
        imageUrl,
        textBlocks,
        audioSegments: [{ id: 1, url: narration.url }],
        videoSegments: [{ id: 1, webmUrl: video.webm, mp4Url: video.mp4 }],
        descriptiveAudioUrl: speakSentence(p.description, `${B}/audio/page-${n}-description.mp3`),
      },
      _text: p.blocks.join(' '),
      _scene: p.scene,
    };
  });

  const glossaryWords = [
    { word: 'granero', definition: 'Lugar donde se guarda el grano y viven animales de la granja.', bg: '#FDE2E2' },
    { word: 'maíz', definition: 'Planta de granos amarillos que comen las gallinas.', bg: '#FFF4C2' },
    { word: 'nido', definition: 'Casa que hacen los pájaros para poner sus huevos.', bg: '#E3F2E1' },
  ];
  const glossaryTimestamps = {};
  const glossary = glossaryWords.map((g, i) => {
    const key = signKey(g.word);
    const audio = speak(`${g.word} ${g.definition}`, `${B}/audio/glossary/${key}.mp3`);
    glossaryTimestamps[g.word.toLowerCase()] = plain(audio.timings);
    // The interface builds the video address from the word; only the file is made here.
    signClip(`${B}/video/glossary/${key}`, g.word, { mp4: false });
    return {
      id: i + 1,
      word: g.word,
      definition: g.definition,
      image_url: icon(`${B}/images/glossary/${key}.png`, g.word, g.bg),
      audio_url: audio.url,
    };
  });

  const cover = picture(`${B}/cover.jpg`, { w: 600, h: 600, sky: '#BDE8FF-#FFF7D6', ground: '#8BC34A',
    shapes: chick(300, 360, 110), label: 'El Pollito Pito' });

  const feedbackAudios = {
    correct: speakSentence('¡Muy bien!', `${B}/audio/activities/correcto.mp3`),
    incorrect: speakSentence('Intenta de nuevo.', `${B}/audio/activities/incorrecto.mp3`),
  };
  const feedbackVideos = {
    correct: signClip(`${B}/video/activities/correcto`, 'Muy bien', { mp4: false }).webm,
    incorrect: signClip(`${B}/video/activities/incorrecto`, 'Otra vez', { mp4: false }).webm,
  };
  const wordAudio = (w) => speak(w, `${B}/audio/activities/words/${signKey(w).replace(/[^a-z0-9]+/g, '-')}.mp3`).url;
  const pic = (name, text, bg) => icon(`${B}/images/activities/${name}.png`, text, bg);

  const activity = (id, type, title, instructions, content, extra) => {
    const instr = speak(instructions, `${B}/audio/activities/instructions-${id}.mp3`);
    const clip = signClip(`${B}/video/activities/activity-${id}`, `Actividad ${id}`);
    const withPair = !['phrase_classification', 'story_ending_choice'].includes(type);
    return {
      id,
      type,
      title,
      content: { instructions, instructionsTimestamps: instr.timings, ...content },
      audioSegments: [{ id: 1, url: instr.url }],
      videoSegments: withPair ? [{ id: 1, webmUrl: clip.webm, mp4Url: clip.mp4 }] : [],
      interactiveVideos: { instructions: clip.webm, feedback: feedbackVideos, ...(extra.videos ?? {}) },
      interactiveAudios: { title: speak(title, `${B}/audio/activities/title-${id}.mp3`).url, ...(extra.audios ?? {}) },
      feedbackAudios,
    };
  };
  const itemClip = (id) => signClip(`${B}/video/activities/activity-${id}`, `Actividad ${id}`).webm;
  const mapOf = (keys, fn) => Object.fromEntries(keys.map((k) => [String(k), fn(k)]));

  const chickPic = pic('pollito', 'Pito', '#FFF4C2');
  const characters = [
    { id: 1, name: 'Pito', image: chickPic },
    { id: 2, name: 'Mamá gallina', image: pic('gallina', 'Mamá', '#FDE2E2') },
    { id: 3, name: 'El gato', image: pic('gato', 'Gato', '#E0E7FF') },
  ];
  const matchImages = [
    { id: 'a', name: 'nido', image: url(`${B}/images/glossary/nido.png`) },
    { id: 'b', name: 'maíz', image: url(`${B}/images/glossary/maiz.png`) },
    { id: 'c', name: 'granero', image: url(`${B}/images/glossary/granero.png`) },
  ];
  const quote = 'Mamá, encontré un nido vacío.';
  const quoteAudio = speak(quote, `${B}/audio/activities/quote.mp3`);
  const labels = [
    { id: 'Inicio', name: 'Inicio del cuento' },
    { id: 'Medio', name: 'Medio del cuento' },
    { id: 'Final', name: 'Final del cuento' },
  ];

  const items = [
    activity(1, 'letter_selection', 'La primera letra', 'Toca la letra con la que empieza la palabra.', {
      targetWord: 'pollito', characterImage: chickPic, wordImage: chickPic, letters: ['p', 'm', 's'], correctAnswer: 'p',
    }, {
      audios: { targetWord: wordAudio('pollito'), letters: mapOf(['p', 'm', 's'], (l) => wordAudio(l)) },
      videos: { targetWord: itemClip(1), letters: mapOf(['p', 'm', 's'], () => itemClip(1)) },
    }),
    activity(2, 'syllable_completion', 'Completa la palabra', 'Completa la palabra con la sílaba que falta.', {
      characterImage: chickPic,
      syllableSlots: [{ position: 1, syllable: 'po' }, { position: 2 }, { position: 3, syllable: 'to' }],
      availableSyllables: ['lli', 'ma', 'sa'],
      correctOrder: ['po', 'lli', 'to'],
    }, {
      audios: { targetPhrase: wordAudio('pollito'), syllables: mapOf(['po', 'lli', 'to', 'ma', 'sa'], (s) => wordAudio(s)) },
      videos: { targetPhrase: itemClip(2), syllables: mapOf(['po', 'lli', 'to', 'ma', 'sa'], () => itemClip(2)) },
    }),
    activity(3, 'character_quote', '¿Quién lo dice?', '¿Quién dice esta frase del cuento?', {
      quote, quoteTimestamps: quoteAudio.timings, characters, correctCharacterId: 1,
    }, {
      audios: { quote: quoteAudio.url, characters: mapOf(characters.map((c) => c.id), (id) => wordAudio(characters[id - 1].name)) },
      videos: { quote: itemClip(3), characters: mapOf(characters.map((c) => c.id), () => itemClip(3)) },
    }),
    activity(4, 'sequence_ordering', 'Ordena el cuento', 'Ordena las escenas del cuento y luego sus textos.', {
      // Ids say what each picture shows: the pool reads them out, so no order numbers.
      scenes: pages.map((p) => ({ id: p._scene, image: p.content.imageUrl, description: p._text, correctOrder: p.number })),
    }, {
      audios: { scenes: Object.fromEntries(pages.map((p) => [p._scene, p.content.audioSegments[0].url])) },
      videos: { scenes: Object.fromEntries(pages.map((p) => [p._scene, p.content.videoSegments[0].webmUrl])) },
    }),
    activity(5, 'image_word_match', 'Palabra e imagen', 'Toca la imagen que corresponde a la palabra.', {
      targetWord: 'nido', images: matchImages, correctImageId: 'a',
    }, {
      audios: { targetWord: wordAudio('nido'), images: mapOf(matchImages.map((m) => m.id), (id) => wordAudio(matchImages.find((m) => m.id === id).name)) },
      videos: { targetWord: itemClip(5), images: mapOf(matchImages.map((m) => m.id), (id) => url(`${B}/video/glossary/${signKey(matchImages.find((m) => m.id === id).name)}.webm`)) },
    }),
    activity(6, 'phrase_classification', 'Inicio, medio o final', 'Indica si cada frase es del inicio, del medio o del final del cuento.', {
      phrases: [
        { id: 1, text: pages[0]._text, audio: pages[0].content.audioSegments[0].url, correctLabel: 'Inicio' },
        { id: 2, text: pages[2]._text, audio: pages[2].content.audioSegments[0].url, correctLabel: 'Medio' },
        { id: 3, text: pages[3]._text, audio: pages[3].content.audioSegments[0].url, correctLabel: 'Final' },
      ],
      labels,
    }, {}),
    activity(7, 'story_ending_choice', 'Otro final', 'Elige el final que más te guste.', {
      options: [
        { id: 1, text: 'Pito se queda a dormir en el nido.', audio: speak('Pito se queda a dormir en el nido.', `${B}/audio/activities/ending-1.mp3`).url },
        { id: 2, text: 'Pito lleva maíz a su mamá.', audio: speak('Pito lleva maíz a su mamá.', `${B}/audio/activities/ending-2.mp3`).url },
      ],
      anyCorrect: true,
      characterImage: chickPic,
    }, {}),
  ];

  const detail = {
    slug: BOOK,
    title: 'El Pollito Pito',
    description: 'Un pollito curioso sale a explorar el campo.',
    metadata: {
      cover_image: cover,
      longDescription: 'Pito es un pollito amarillo que vive en un granero. Un día sale a buscar maíz, encuentra un nido vacío y vuelve a casa con su mamá. Libro de muestra con narración, lengua de signos y actividades.',
      credits: { author: 'Equipo Aulavera' },
      theme: { colorPrimary: '#1F6F96', colorAccent: '#F9D71C', fontFamilyDefault: 'fredoka' },
      glossary_timestamps: glossaryTimestamps,
      activities: { title: 'Actividades', description: 'Juega con el cuento de Pito.', items },
    },
  };
  for (const p of pages) {
    delete p._text;
    delete p._scene;
  }
  const listItem = {
    slug: BOOK, title: detail.title, author: 'Equipo Aulavera', total_pages: pages.length,
    cover_image: cover, is_published: true, metadata: {},
  };
  return { listItem, document: { detail, pages, glossary } };
}

// ---------- the booklet ----------

function makeBooklet() {
  const F = `fasciculos/${BOOKLET}`;
  const img = (name, text, bg) => icon(`${F}/images/${name}.png`, text, bg);
  const say = (text, name) => speak(text, `${F}/audio/${name}.mp3`);
  const thumb = (name, color, label) => picture(`${F}/thumbs/${name}.jpg`, { w: 320, h: 200, sky: `${color}-#FFFFFF`, ground: '#E5E7EB', sun: false, label });
  const lse = (name, label, match) => {
    const clip = signClip(`${F}/lse/${name}`, label, { poster: true });
    return { label, webm: clip.webm, mp4: clip.mp4, poster: clip.poster, match };
  };

  const page = (id, title, instruction, content, videoLSE = [], thumbnailImage) => {
    const t = say(title, `${id}-title`);
    const i = say(instruction, `${id}-instruction`);
    const p = { id, title, audioSrc: [t.url, i.url], audioTimestamps: plain(t.timings), instructionTimestamps: plain(i.timings), videoLSE, content };
    if (thumbnailImage) p.thumbnailImage = thumbnailImage;
    return p;
  };
  const textBlock = (content, name, extra = {}) => {
    const a = say(content, name);
    return { type: 'text', content, audioSrc: a.url, audioTimestamps: plain(a.timings), ...extra };
  };
  const heading = (content, name, level = 1) => {
    const a = say(content, name);
    return { type: 'heading', content, level, audioSrc: a.url, audioTimestamps: plain(a.timings) };
  };
  const prompted = (type, prompt, name, fields) => {
    const a = say(prompt, name);
    return { type, prompt, promptAudioSrc: a.url, promptAudioTimestamps: plain(a.timings), ...fields };
  };

  const vowelsPage = page('las-vocales-1', 'Conocemos las vocales', 'Escucha y repite las vocales.', [
    heading('Las vocales', 'h-vocales'),
    textBlock('Las vocales son {{a}}, {{e}}, {{i}}, {{o}} y {{u}}.', 't-vocales', { background: true }),
    { type: 'letter-tiles', letters: ['a', 'e', 'i', 'o', 'u'], variant: 'vowel' },
    { type: 'image', src: img('vocales', 'a e i o u', '#DCFCE7'), alt: 'Las cinco vocales', fit: 'contain', caption: 'Las cinco vocales' },
  ], [lse('vocales', 'Vocales', 'vocales')], thumb('las-vocales-1', '#BBF7D0', 'Vocales'));

  const wordsPage = page('las-vocales-2', 'Palabras con vocales', 'Lee las palabras y completa las letras que faltan.', [
    (() => {
      const h = say('Palabras que empiezan con vocal', 'h-palabras');
      return {
        type: 'vocabulary-box', heading: 'Palabras que empiezan con vocal', headingAudioSrc: h.url, headingAudioTimestamps: plain(h.timings),
        words: ['oso', 'uva', 'isla'],
        wordAudio: Object.fromEntries(['oso', 'uva', 'isla'].map((w) => [w, say(w, `w-${w}`).url])),
        imageSrc: img('oso', 'oso', '#FFEDD5'), imageAlt: 'Un oso',
      };
    })(),
    { type: 'divider' },
    prompted('fill-missing-letters', 'Escribe la vocal que falta.', 'p-faltan', {
      template: '_so y _va', answers: ['o', 'u'], templateAudioSrc: say('oso y uva', 'oso-y-uva').url,
    }),
  ], [lse('palabras', 'Palabras', 'palabras')]);

  const orderPage = page('ordena-las-letras-1', 'Ordena las letras', 'Ordena las letras para formar palabras.', [
    prompted('word-unscramble', 'Ordena las letras de cada palabra.', 'p-ordena', {
      items: [
        { scrambled: 'topa', answer: 'pato', audioSrc: say('pato', 'w-pato').url },
        { scrambled: 'asem', answer: 'mesa', audioSrc: say('mesa', 'w-mesa').url },
        { scrambled: 'nalu', answer: 'luna', audioSrc: say('luna', 'w-luna').url },
      ],
    }),
    { type: 'divider' },
    prompted('sentence-ordering', 'Numera las frases en el orden del cuento.', 'p-numera', {
      items: [
        { text: 'Pito busca maíz.', correctPosition: 2 },
        { text: 'Pito vive en un granero.', correctPosition: 1 },
        { text: 'Pito vuelve a casa.', correctPosition: 3 },
      ],
    }),
  ], [lse('ordena', 'Ordenar', 'letras')]);

  // A book of the online portal offered from the reading page; its cover travels
  // with the booklet so that the floating button shows it offline too.
  const bookCover = `${F}/images/${BOOK}-cover.jpg`;
  fs.copyFileSync(path.join(MEDIA, 'books', BOOK, 'cover.jpg'), outPath(bookCover));
  const bookLink = { type: 'external-book-link', label: 'El Pollito Pito', bookSlug: BOOK, coverImageSrc: url(bookCover) };

  const storyText = 'Ana tiene una gata. La gata se llama Mimí. Mimí come pescado y duerme al sol.';
  const readingPage = page('leemos-un-cuento-1', 'Leemos un cuento', 'Lee el cuento y responde las preguntas.', [
    heading('La gata Mimí', 'h-mimi', 2),
    textBlock(storyText, 't-mimi', { background: true, boxVariant: 'blue-border' }),
    prompted('multiple-choice-quiz', 'Elige la respuesta correcta.', 'p-elige', {
      questions: [
        { question: '¿Cómo se llama la gata?', options: ['Ana', 'Mimí', 'Pito'], correctAnswer: 'Mimí' },
        { question: '¿Qué come Mimí?', options: ['Pescado', 'Maíz', 'Pan'], correctAnswer: 'Pescado' },
      ],
    }),
    bookLink,
  ], [lse('mimi', 'Gata', 'gata')]);

  const activity = (slug, number, type, title, description, color, pages, extra = {}) => ({
    id: number,
    slug,
    number,
    type,
    title,
    description,
    thumbnail_color: color,
    thumbnail_image: pages[0]?.thumbnailImage ?? thumb(slug, color, title.split(' ')[0]),
    content: { totalPages: pages.length, pages, ...extra },
  });

  const sequences = [
    {
      id: 1, number: 1, title: 'Las vocales', color: '#2F7D38',
      activities: [
        activity('las-vocales', 1, 'lectura', 'Las vocales', 'Conocemos y leemos las vocales.', '#BBF7D0', [vowelsPage, wordsPage]),
        activity('ordena-las-letras', 2, 'escritura', 'Ordena las letras', 'Formamos palabras y ordenamos frases.', '#FED7AA', [orderPage]),
      ],
    },
    {
      id: 2, number: 2, title: 'Leemos y comprendemos', color: '#1F6F96',
      activities: [
        activity('leemos-un-cuento', 3, 'lectura', 'Leemos un cuento', 'Leemos la historia de la gata Mimí.', '#BAE6FD', [readingPage]),
        activity('evaluacion-secuencia-2', 4, 'evaluacion', 'Evaluación', 'Comprobamos lo aprendido.', '#FDE68A', [], {
          questions: [
            { prompt: '¿Cuál de estas letras es una vocal?', options: ['m', 'e', 's'], correctIndex: 1, explanation: 'La e es una vocal.' },
            { prompt: '¿Qué palabra empieza con vocal?', options: ['oso', 'pato', 'mesa'], correctIndex: 0, explanation: 'Oso empieza con la vocal o.' },
            { prompt: '¿Qué come la gata Mimí?', options: ['Maíz', 'Pescado', 'Pan'], correctIndex: 1 },
            { prompt: 'Ordena las letras n-a-l-u:', options: ['luna', 'nula', 'lana'], correctIndex: 0, explanation: 'Con esas letras se forma luna.' },
          ],
        }),
      ],
    },
  ];
  const cover = picture(`${F}/cover.jpg`, { w: 575, h: 734, sky: '#9A6426-#FFF3E0', ground: '#E8D5B7', sun: false, label: 'Lengua' });
  const totalActivities = sequences.reduce((n, s) => n + s.activities.length, 0);
  const detail = {
    id: 1,
    slug: BOOKLET,
    title: 'Lengua Española G1',
    subject: 'Lengua Española',
    grade: 1,
    description: 'Fascículo de muestra: vocales, palabras y lectura.',
    is_published: true,
    cover_image: cover,
    sequences,
  };
  const listItem = { slug: BOOKLET, title: detail.title, grade: 1, total_activities: totalActivities, cover_image: cover, is_published: true };
  return { listItem, document: detail };
}

// Catalogue entries that are listed, with the activities they will hold, but
// not served: no build opens them, so the library shows them coming soon.
function makeComingSoon() {
  return [
    { slug: 'matematica', title: 'Matemática G1', grade: 1, activities: 24, color: '#9A6426' },
    { slug: 'lengua-espanola-3', title: 'Lengua Española G3', grade: 3, activities: 18, color: '#2F7D38' },
  ].map((c) => ({
    slug: c.slug, title: c.title, grade: c.grade, total_activities: c.activities, is_published: true,
    cover_image: picture(`portal/covers/${c.slug}.jpg`, { w: 288, h: 368, sky: `${c.color}-#FFFFFF`, ground: '#E5E7EB', sun: false, label: 'Pronto' }),
  }));
}

// The interface's built-in fallback catalogue names these covers on the media
// server; the sample serves them so the fallback shows pictures too.
const FALLBACK_COVERS = [
  { name: 'yuca.webp', label: 'La Yuca', sky: '#2F7D38-#FFFFFF' },
  { name: 'pollito.webp', label: 'Pollito', sky: '#F5B400-#FFFFFF' },
  { name: 'portada_fasciculo_lengua_grado1.webp', label: 'Lengua 1', sky: '#1D4DCA-#FFFFFF' },
];

function makeFallbackCovers() {
  for (const c of FALLBACK_COVERS) {
    picture(`portal/covers/${c.name}`, { w: 288, h: 368, sky: c.sky, ground: '#E5E7EB', label: c.label });
  }
}

function writeJson(rel, value) {
  const p = path.join(API, rel);
  fs.mkdirSync(path.dirname(p), { recursive: true });
  fs.writeFileSync(p, `${JSON.stringify(value, null, 2)}\n`);
}

fs.rmSync(LIB, { recursive: true, force: true });
try {
  const book = makeBook();
  const booklet = makeBooklet();
  const literacy = makeLiteracyBooklets({ speak, speakSentence, picture, drawing, signClip, url, plain });
  const maths = makeMatematicas({ run, outPath, url, speak, speakSentence, plain, picture, icon, signClip, CONVERT, FONT });
  const soon = makeComingSoon();
  makeFallbackCovers();
  writeJson('books.json', [book.listItem]);
  writeJson('fasciculos.json', [booklet.listItem, ...literacy.map((b) => b.listItem), maths.listItem, ...soon]);
  for (const b of [...literacy, maths]) writeJson(`fasciculos/${b.listItem.slug}.json`, b.document);
  writeJson(`books/${BOOK}.json`, book.document);
  writeJson(`fasciculos/${BOOKLET}.json`, booklet.document);
  writeJson('library.json', { version: new Date().toISOString().slice(0, 10) });
} finally {
  fs.rmSync(WORK, { recursive: true, force: true });
}
console.log(`sample library written to ${LIB}`);
