// The one table from block type id to component. A new block is one folder
// (component, logic.ts, logic.test.ts) and one line here: replace its `null`
// with the component, and add a sample record to SAMPLES in
// block-renderer.test.tsx, which then checks that it mounts.
import { BrokenCalculatorBlock } from '../blocks/broken-calculator/broken-calculator-block';
import { EstimationBlock } from '../blocks/estimation/estimation-block';
import { HeadingBlock } from '../blocks/heading/heading-block';
import { HundredsChartBlock } from '../blocks/hundreds-chart/hundreds-chart-block';
import { ImageBlock } from '../blocks/image/image-block';
import { LetterTilesBlock } from '../blocks/letter-tiles/letter-tiles-block';
import { MultiplicationTableBlock } from '../blocks/multiplication-table/multiplication-table-block';
import { NumberLineBlock } from '../blocks/number-line/number-line-block';
import { SectionBlock } from '../blocks/section/section-block';
import { SequenceCoverBlock } from '../blocks/sequence-cover/sequence-cover-block';
import { SubActivityGroupBlock } from '../blocks/sub-activity-group/sub-activity-group-block';
import { TextBlock } from '../blocks/text/text-block';
import { AlphabetGridBlock } from '../../blocks/alphabet-grid/alphabet-grid-block';
import { FillMissingLettersBlock } from '../../blocks/fill-missing-letters/fill-missing-letters-block';
import { InstructionStepsBlock } from '../../blocks/instruction-steps/instruction-steps-block';
import { MultipleChoiceQuizBlock } from '../../blocks/multiple-choice-quiz/multiple-choice-quiz-block';
import { SentenceOrderingBlock } from '../../blocks/sentence-ordering/sentence-ordering-block';
import { SubActivityBlock } from '../../blocks/sub-activity/sub-activity-block';
import { VocabularyBoxBlock } from '../../blocks/vocabulary-box/vocabulary-box-block';
import { WordUnscrambleBlock } from '../../blocks/word-unscramble/word-unscramble-block';
import type { BlockTypeId, RegistryEntry } from './block-types';
import { DividerBlock } from './divider-block';

// Built on first use: container blocks import the renderer, so the table
// must not read their bindings while the modules are still loading.
let registry: Readonly<Record<BlockTypeId, RegistryEntry>> | null = null;

export function blockRegistry(): Readonly<Record<BlockTypeId, RegistryEntry>> {
  registry ??= {
    'text': TextBlock,
    'heading': HeadingBlock,
    'image': ImageBlock,
    'letter-tiles': LetterTilesBlock,
    'section': SectionBlock,
    'divider': DividerBlock,
    'drag-drop': null,
    'alphabet-grid': AlphabetGridBlock,
    'alphabet-fill-grid': null,
    'alphabet-cursive-grid': null,
    'sentence-ordering': SentenceOrderingBlock,
    'multiple-choice-quiz': MultipleChoiceQuizBlock,
    'instruction-steps': InstructionStepsBlock,
    'verb-synonym': null,
    'sub-activity': SubActivityBlock,
    'sub-activity-group': SubActivityGroupBlock,
    'chalkboard-exercises': null,
    'word-ordering': null,
    'name-writing-grid': null,
    'fill-missing-letters': FillMissingLettersBlock,
    'vocabulary-box': VocabularyBoxBlock,
    'word-unscramble': WordUnscrambleBlock,
    'name-selection': null,
    'image-selection': null,
    // Default, "arrow" and "left-right" components.
    'matching-pairs': { variants: { 'arrow': null, 'left-right': null }, fallback: null },
    'word-count': null,
    'sign-fill': null,
    'sign-ordering': null,
    'vowel-highlight': null,
    'image-spelling': null,
    'image-row': null,
    'sign-writing': null,
    'document-selection': null,
    'number-mark': null,
    'intruder-lists': null,
    'word-finder': null,
    'list-writing': null,
    'image-fill-letters': null,
    'category-add-item': null,
    'crossword': null,
    'image-word-selection': null,
    'free-writing': null,
    'labeled-diagram': null,
    'label-fill-blanks': null,
    'message-cards': null,
    'chat-punctuation': null,
    'spot-differences': null,
    'message-fill-blanks': null,
    'friendship-mailbox': null,
    'message-card-writing': null,
    'newspaper-article': null,
    'story-reading': null,
    'word-search': null,
    'word-analysis': null,
    'letter-comparison': null,
    'fill-table': null,
    'story-fill-blanks': null,
    'news-parts-fill': null,
    'news-question-match': null,
    'sequence-cover': SequenceCoverBlock,
    'shopping-list-selection': null,
    'activity-reference-button': null,
    // Its component is given no props: the page reads the record itself.
    'evaluation-header': null,
    'external-book-link': null,
    'word-separation': null,
    'number-line': NumberLineBlock,
    'hundreds-chart': HundredsChartBlock,
    'multiplication-table': MultiplicationTableBlock,
    'bar-chart': null,
    'geometry-figure': null,
    'fraction-visual': null,
    'price-board': null,
    'calculator-chain': null,
    'word-problem-solver': null,
    'estimation': EstimationBlock,
    'money-amount': null,
    'broken-calculator': BrokenCalculatorBlock,
    'grid-coloring': null,
    'self-assessment-bar-chart': null,
    'height-compare': null,
    'strategy-analysis': null,
    'self-assessment-emoji': null,
    'self-assessment-traffic-light': null,
    'division-diagram': null,
    'rectangle-area-grid': null,
    'calc-match-by-color': null,
    'checkerboard': null,
    'calendar-month': null,
    'count-card-grid': null,
  };
  return registry;
}
