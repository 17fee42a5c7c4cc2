// Builders shared by the literacy booklets: pages, spoken prompts, drawn
// pictures and sign-language clips, all under one booklet's media folder.
// `media` is the set of media makers of make-library.mjs.

// Simple drawings of everyday things, no text in them: a word written on the
// picture would give the answer away.
const DRAWINGS = {
  sol: ['#FFF7D6', [['#F5B400', 'circle 120,120 120,60']]],
  luna: ['#1E3A5F', [['#F8E7A1', 'circle 120,120 120,50'], ['#1E3A5F', 'circle 145,105 145,55']]],
  casa: ['#E0F2FE', [['#C0392B', 'rectangle 60,110 180,200'], ['#7B241C', 'polygon 45,115 120,45 195,115'], ['#6D4C41', 'rectangle 105,150 135,200']]],
  arbol: ['#ECFCCB', [['#6D4C41', 'rectangle 108,120 132,210'], ['#2E7D32', 'circle 120,95 120,35']]],
  pelota: ['#FEF3C7', [['#EF4444', 'circle 120,120 120,55'], ['#FFFFFF', 'rectangle 65,112 175,128']]],
  flor: ['#FCE7F3', [['#16A34A', 'rectangle 115,120 125,210'], ['#EC4899', 'circle 120,70 120,45'], ['#EC4899', 'circle 85,100 85,75'], ['#EC4899', 'circle 155,100 155,75'], ['#FACC15', 'circle 120,95 120,80']]],
  pez: ['#CFFAFE', [['#F97316', 'ellipse 110,120 60,35 0,360'], ['#F97316', 'polygon 165,120 210,85 210,155'], ['#1F2937', 'circle 80,110 80,104']]],
  nube: ['#BAE6FD', [['#FFFFFF', 'circle 90,130 90,95'], ['#FFFFFF', 'circle 140,115 140,70'], ['#FFFFFF', 'circle 170,135 170,105']]],
  barco: ['#DBEAFE', [['#1D4ED8', 'rectangle 0,170 240,240'], ['#92400E', 'polygon 50,150 190,150 165,185 75,185'], ['#FFFFFF', 'polygon 120,50 120,145 60,145']]],
  manzana: ['#FEF2F2', [['#DC2626', 'circle 120,130 120,70'], ['#15803D', 'ellipse 135,60 18,9 0,360'], ['#78350F', 'rectangle 117,55 123,75']]],
  globo: ['#EDE9FE', [['#7C3AED', 'ellipse 120,95 50,62 0,360'], ['#1F2937', 'line 120,157 120,220']]],
  estrella: ['#1E293B', [['#FDE047', 'polygon 120,35 142,95 205,95 154,133 174,195 120,158 66,195 86,133 35,95 98,95']]],
  mesa: ['#F5F5F4', [['#92400E', 'rectangle 40,100 200,120'], ['#92400E', 'rectangle 55,120 70,200'], ['#92400E', 'rectangle 170,120 185,200']]],
  gato: ['#FFEDD5', [['#57534E', 'circle 120,140 120,85'], ['#57534E', 'polygon 70,105 80,50 110,90'], ['#57534E', 'polygon 170,105 160,50 130,90'], ['#FDE047', 'circle 100,130 100,122'], ['#FDE047', 'circle 140,130 140,122']]],
  perro: ['#E7E5E4', [['#A16207', 'circle 120,130 120,70'], ['#713F12', 'ellipse 65,120 18,40 0,360'], ['#713F12', 'ellipse 175,120 18,40 0,360'], ['#1F2937', 'circle 120,150 120,140']]],
  pan: ['#FEF9C3', [['#D97706', 'ellipse 120,130 85,45 0,360'], ['#B45309', 'line 80,115 95,145'], ['#B45309', 'line 115,110 130,145'], ['#B45309', 'line 150,115 165,145']]],
  leche: ['#E0F2FE', [['#FFFFFF', 'rectangle 85,70 155,200'], ['#3B82F6', 'polygon 85,70 120,35 155,70'], ['#3B82F6', 'rectangle 85,120 155,150']]],
  carta: ['#FFFBEB', [['#FFFFFF', 'rectangle 30,50 210,190'], ['#94A3B8', 'polyline 30,50 120,130 210,50'], ['#EF4444', 'rectangle 170,60 200,90']]],
};

export function literacyKit(media, folder) {
  const { speak, speakSentence, signClip, url, plain, drawing, picture } = media;
  const audioRel = (name) => `${folder}/audio/${name}.mp3`;

  // A sentence with word timings, for prompts and narrated texts.
  const say = (text, name) => {
    const a = speak(text, audioRel(name));
    return { src: a.url, timestamps: plain(a.timings), words: a.timings };
  };
  // One clip in one go, for words and short feedback.
  const clip = (text, name) => speakSentence(text, audioRel(name));
  const wordName = (w) => w.toLowerCase().normalize('NFD').replace(/[\u0300-\u036f]/g, '').replace(/[^a-z0-9]+/g, '-').replace(/^-|-$/g, '');
  const wordClip = (word) => clip(word, `w-${wordName(word)}`);

  const pic = (name) => {
    const [bg, shapes] = DRAWINGS[name];
    return drawing(`${folder}/images/${name}.png`, { bg, shapes: shapes.map(([fill, draw]) => ({ fill, draw })) });
  };
  const thumb = (name, color, label) =>
    picture(`${folder}/thumbs/${name}.jpg`, { w: 320, h: 200, sky: `${color}-#FFFFFF`, ground: '#E5E7EB', sun: false, label });
  const lse = (name, label, match) => {
    const c = signClip(`${folder}/lse/${name}`, label, { poster: true });
    return { label, webm: c.webm, mp4: c.mp4, poster: c.poster, match };
  };

  // A page: its title and instruction are spoken with timings.
  const page = (id, title, instruction, content, videoLSE = []) => {
    const t = say(title, `${id}-title`);
    const i = say(instruction, `${id}-instruction`);
    return { id, title, audioSrc: [t.src, i.src], audioTimestamps: t.timestamps, instructionTimestamps: i.timestamps, videoLSE, content };
  };
  const heading = (content, name, level = 2) => {
    const a = say(content, name);
    return { type: 'heading', content, level, audioSrc: a.src, audioTimestamps: a.timestamps };
  };
  const prompted = (type, prompt, name, fields) => {
    const a = say(prompt, name);
    return { type, prompt, promptAudioSrc: a.src, promptAudioTimestamps: a.timestamps, ...fields };
  };

  const activity = (slug, number, type, title, description, color, pages, extra = {}) => ({
    id: number,
    slug,
    number,
    type,
    title,
    description,
    thumbnail_color: color,
    thumbnail_image: thumb(slug, color, title.split(' ')[0]),
    content: { totalPages: pages.length, pages, ...extra },
  });

  const booklet = ({ id, slug, title, subject, grade, description, coverColor, coverLabel, sequences }) => {
    const cover = picture(`${folder}/cover.jpg`, { w: 575, h: 734, sky: `${coverColor}-#FFFFFF`, ground: '#E8D5B7', sun: false, label: coverLabel });
    const total = sequences.reduce((n, s) => n + s.activities.length, 0);
    const document = { id, slug, title, subject, grade, description, is_published: true, cover_image: cover, sequences };
    const listItem = { slug, title, grade, total_activities: total, cover_image: cover, is_published: true };
    return { listItem, document };
  };

  return { say, clip, wordClip, pic, lse, page, heading, prompted, activity, booklet, url };
}
