import clsx from 'clsx';
import { useId, type ReactNode } from 'react';
import { Icon } from '../../assets/icons/icon';
import { useModalDialog } from '../../shared/focus/modal-dialog';
import { BOOK_SETTINGS_DEFAULTS, type BookFontFamily } from '../settings/books-accessibility-store';
import { BOOK_STRINGS } from '../strings';
import { BOOK_CONTRAST_THEMES, contrastThemeName } from './contrast-themes';
import {
  AUDIO_SPEED_ROW,
  IMAGE_SCALE_ROW,
  READER_SCALE_ROW,
  TEXT_BACKGROUND_ROW,
  SWITCH_ROWS,
  TEXT_SIZE_ROW,
  textBackgroundNote,
  type SliderRow,
} from './panel-rows';
import { SettingSlider } from './setting-slider';
import { SettingSwitch } from './setting-switch';

const TEXT = BOOK_STRINGS.accessibility;
const RESET_LABEL = 'Restablecer';

export interface BookAccessibilityPanelValues {
  contrast: number;
  textSize: number;
  imageScale: number;
  readerScale: number;
  audioSpeed: number;
  narrationOn: boolean;
  activityNarrationOn: boolean;
  videoLSEOn: boolean;
  isDefaultView: boolean;
  textBackgroundOpacity: number;
  fontFamily: BookFontFamily;
}

export interface BookAccessibilityPanelActions {
  onContrastChange: (level: number) => void;
  onTextSizeChange: (value: number) => void;
  onImageScaleChange: (value: number) => void;
  onReaderScaleChange: (value: number) => void;
  onAudioSpeedChange: (value: number) => void;
  onToggleNarration: () => void;
  onToggleActivityNarration: () => void;
  onToggleVideoLSE: () => void;
  onResetToDefault: () => void;
  onTextBackgroundOpacityChange: (value: number) => void;
  onFontFamilyChange: (value: BookFontFamily) => void;
}

export interface BookAccessibilityPanelProps {
  values: BookAccessibilityPanelValues;
  actions: BookAccessibilityPanelActions;
  onClose: () => void;
}

const FONTS: readonly { value: BookFontFamily; name: string; className: string }[] = [
  { value: 'montserrat', name: 'Montserrat', className: 'font-montserrat' },
  { value: 'fredoka', name: 'Fredoka', className: 'font-fredoka' },
];

function Note({ children }: { children: ReactNode }) {
  return <p className="contrast-text rounded-lg bg-gray-50 px-3 py-2 text-xs">{children}</p>;
}

function SectionLabel({ children }: { children: ReactNode }) {
  return <h3 className="contrast-primary text-sm font-semibold">{children}</h3>;
}

/**
 * The reader's reading options, drawn from its inputs alone. The overlay sits
 * below the book header's layer, so the header's toggles stay usable.
 */
export function BookAccessibilityPanel({ values, actions, onClose }: BookAccessibilityPanelProps) {
  const titleId = useId();
  const dialog = useModalDialog(onClose);

  const slider = (row: SliderRow, extra: { onReset?: () => void } = {}) => {
    const value = values[row.field];
    return (
      <SettingSlider
        label={row.label}
        value={value}
        min={row.min}
        max={row.max}
        step={row.step}
        displayValue={row.format(value)}
        onChange={actions[row.action]}
        icon={
          row.icon === 'text' ? (
            <span className="text-sm font-bold">Aa</span>
          ) : (
            row.icon && <Icon name={row.icon} size={20} />
          )
        }
        description={row.describe?.(value)}
        onReset={extra.onReset}
        resetLabel={extra.onReset ? RESET_LABEL : undefined}
      />
    );
  };

  return (
    <div className="fixed inset-0 z-40">
      <div aria-hidden="true" data-testid="book-options-backdrop" onClick={onClose} className="absolute inset-0 bg-book-shadow/30" />
      <div
        {...dialog}
        aria-labelledby={titleId}
        className="contrast-card-bg absolute inset-y-0 right-0 flex w-80 flex-col overflow-y-auto shadow-2xl"
      >
        {/* Keeps the content clear of the header, which stays on top. */}
        <div aria-hidden="true" className="h-[68px] shrink-0" />
        <div className="flex flex-col gap-5 px-4 pb-6">
          <h2 id={titleId} className="contrast-primary text-lg font-bold">
            {TEXT.title}
          </h2>

          <div className="flex items-center justify-between gap-2 rounded-xl bg-gray-50 px-3 py-2">
            {/* Paragraphs, not spans: WebKit reads no text from a span laid out as a flex item. */}
            <p className="contrast-text text-sm">{TEXT.currentMode}</p>
            <p
              className={clsx(
                'rounded-full px-3 py-1 text-xs font-bold',
                values.isDefaultView ? 'bg-book-green-100 text-book-green-800' : 'bg-book-orange-100 text-book-orange-800',
              )}
            >
              {values.isDefaultView ? TEXT.fixedView : TEXT.navigation}
            </p>
          </div>

          <section className="flex flex-col gap-3">
            <SectionLabel>{TEXT.contrast}</SectionLabel>
            <div className="flex justify-between">
              {BOOK_CONTRAST_THEMES.map((theme, level) => {
                const selected = level === values.contrast;
                return (
                  <button
                    key={theme.name}
                    type="button"
                    aria-pressed={selected}
                    aria-label={theme.description}
                    title={theme.description}
                    onClick={() => actions.onContrastChange(level)}
                    className={clsx(
                      `book-contrast-swatch-${level}`,
                      'flex h-12 w-12 items-center justify-center rounded-full border-2 text-base font-bold transition-transform',
                      selected ? 'scale-105 border-book-blue-500 shadow-lg ring-4 ring-book-blue-200' : 'border-gray-300',
                    )}
                  >
                    {/* A sample of the level's colours, not a word: the name says which level. */}
                    <span aria-hidden="true">{theme.label}</span>
                  </button>
                );
              })}
            </div>
            <span className="contrast-primary self-center rounded-full bg-gray-100 px-3 py-1 text-xs font-semibold">
              {contrastThemeName(values.contrast)}
            </span>
          </section>

          {slider(TEXT_SIZE_ROW)}

          {slider(READER_SCALE_ROW, { onReset: () => actions.onReaderScaleChange(BOOK_SETTINGS_DEFAULTS.readerScale) })}
          <Note>{TEXT.readerZoomDescription}</Note>

          <section className="flex flex-col gap-3">
            <SectionLabel>{TEXT.fontType}</SectionLabel>
            <div className="grid grid-cols-2 gap-2">
              {FONTS.map((font) => {
                const selected = font.value === values.fontFamily;
                return (
                  <button
                    key={font.value}
                    type="button"
                    aria-pressed={selected}
                    onClick={() => actions.onFontFamilyChange(font.value)}
                    className={clsx(
                      'flex min-h-11 flex-col items-center rounded-xl border-2 px-2 py-2',
                      selected ? 'border-book-blue-500 bg-book-blue-50 ring-2 ring-book-blue-200' : 'border-gray-200',
                    )}
                  >
                    <span aria-hidden="true" className={clsx('contrast-primary text-2xl', font.className)}>
                      Aa
                    </span>
                    <span className="contrast-primary text-sm font-semibold">{font.name}</span>
                  </button>
                );
              })}
            </div>
            <p className="contrast-text text-xs">
              {values.fontFamily === 'montserrat' ? TEXT.fontModernDesc : TEXT.fontFriendlyDesc}
            </p>
          </section>

          {slider(TEXT_BACKGROUND_ROW)}
          <Note>{textBackgroundNote(values.textBackgroundOpacity)}</Note>

          {slider(AUDIO_SPEED_ROW)}

          {slider(IMAGE_SCALE_ROW, { onReset: actions.onResetToDefault })}
          <Note>{values.isDefaultView ? TEXT.fixedViewDescription : TEXT.navigationDescription}</Note>

          <div className="flex flex-col gap-2">
            {SWITCH_ROWS.map(({ field, action, ...row }) => (
              <SettingSwitch key={field} {...row} active={values[field]} onClick={actions[action]} />
            ))}
          </div>
        </div>
      </div>
    </div>
  );
}
