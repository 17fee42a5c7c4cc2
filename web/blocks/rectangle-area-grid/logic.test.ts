// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { DEFAULT_FILL_COLOR, readRectangle } from './logic';

describe('the rectangle record', () => {
  it('takes its defaults and names the area in its success text', () => {
    expect(readRectangle({ type: 'rectangle-area-grid', rows: 3, cols: 4 })).toEqual({
      caption: undefined,
      size: { rows: 3, cols: 4 },
      fillColor: DEFAULT_FILL_COLOR,
      askArea: false,
      successMessage: '¡Exacto! El área es 12 cuadraditos.',
      successMessageAudioSrc: undefined,
    });
  });

  it('reads the record\'s own fields', () => {
    const record = readRectangle({
      type: 'rectangle-area-grid', caption: 'Cuenta', rows: 2, cols: 5, fillColor: '#FCA5A5', askArea: true,
      successMessage: '¡Bien!', successMessageAudioSrc: '/ok.mp3',
    });
    expect(record).toEqual({
      caption: 'Cuenta', size: { rows: 2, cols: 5 }, fillColor: '#FCA5A5', askArea: true,
      successMessage: '¡Bien!', successMessageAudioSrc: '/ok.mp3',
    });
  });

  it.each([[{ rows: 3 }], [{ rows: 3, cols: 2.5 }], [{ rows: -1, cols: 2 }], [{ rows: '3', cols: 4 }]])(
    '%j draws no rectangle and asks nothing',
    (fields) => {
      const record = readRectangle({ type: 'rectangle-area-grid', askArea: true, ...fields });
      expect(record.size).toBeNull();
      expect(record.askArea).toBe(false);
    },
  );
});
