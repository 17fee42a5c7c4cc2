// The one table from block type id to component. A new block is one folder
// (component, logic.ts, logic.test.ts) and one line here: replace its `null`
// with the component, and add a sample record to SAMPLES in
// block-renderer.test.tsx, which then checks that it mounts.
import { BarChartBlock } from '../blocks/bar-chart/bar-chart-block';
import { BrokenCalculatorBlock } from '../blocks/broken-calculator/broken-calculator-block';
import { CalcMatchByColorBlock } from '../blocks/calc-match-by-color/calc-match-by-color-block';
import { CalculatorChainBlock } from '../blocks/calculator-chain/calculator-chain-block';
import { CalendarMonthBlock } from '../blocks/calendar-month/calendar-month-block';
import { CheckerboardBlock } from '../blocks/checkerboard/checkerboard-block';
import { CountCardGridBlock } from '../blocks/count-card-grid/count-card-grid-block';
import { DivisionDiagramBlock } from '../blocks/division-diagram/division-diagram-block';
import { EstimationBlock } from '../blocks/estimation/estimation-block';
import { FractionVisualBlock } from '../blocks/fraction-visual/fraction-visual-block';
import { GeometryFigureBlock } from '../blocks/geometry-figure/geometry-figure-block';
import { GridColoringBlock } from '../blocks/grid-coloring/grid-coloring-block';
import { HeadingBlock } from '../blocks/heading/heading-block';
import { HeightCompareBlock } from '../blocks/height-compare/height-compare-block';
import { HundredsChartBlock } from '../blocks/hundreds-chart/hundreds-chart-block';
import { ImageBlock } from '../blocks/image/image-block';
import { LetterTilesBlock } from '../blocks/letter-tiles/letter-tiles-block';
import { MoneyAmountBlock } from '../blocks/money-amount/money-amount-block';
import { MultiplicationTableBlock } from '../blocks/multiplication-table/multiplication-table-block';
import { NumberLineBlock } from '../blocks/number-line/number-line-block';
import { PriceBoardBlock } from '../blocks/price-board/price-board-block';
import { RectangleAreaGridBlock } from '../blocks/rectangle-area-grid/rectangle-area-grid-block';
import { SectionBlock } from '../blocks/section/section-block';
import { SelfAssessmentBarChartBlock, SelfAssessmentEmojiBlock, SelfAssessmentTrafficLightBlock } from '../blocks/self-assessment/self-assessment-blocks';
import { SequenceCoverBlock } from '../blocks/sequence-cover/sequence-cover-block';
import { StrategyAnalysisBlock } from '../blocks/strategy-analysis/strategy-analysis-block';
import { SubActivityGroupBlock } from '../blocks/sub-activity-group/sub-activity-group-block';
import { TextBlock } from '../blocks/text/text-block';
import { WordProblemSolverBlock } from '../blocks/word-problem-solver/word-problem-solver-block';
import { ActivityReferenceButtonBlock } from '../../blocks/activity-reference/activity-reference-button-block';
import { AlphabetFillGridBlock } from '../../blocks/alphabet-fill-grid/alphabet-fill-grid-block';
import { AlphabetGridBlock } from '../../blocks/alphabet-grid/alphabet-grid-block';
import { ChalkboardExercisesBlock } from '../../blocks/chalkboard-exercises/chalkboard-exercises-block';
import { DocumentSelectionBlock } from '../../blocks/document-selection/document-selection-block';
import { DragDropBlock } from '../../blocks/drag-drop/drag-drop-block';
import { EvaluationHeaderBlock } from '../../blocks/evaluation-header/evaluation-header-block';
import { FillMissingLettersBlock } from '../../blocks/fill-missing-letters/fill-missing-letters-block';
import { ImageFillLettersBlock } from '../../blocks/image-fill-letters/image-fill-letters-block';
import { ImageSelectionBlock } from '../../blocks/image-selection/image-selection-block';
import { InstructionStepsBlock } from '../../blocks/instruction-steps/instruction-steps-block';
import { IntruderListsBlock } from '../../blocks/intruder-lists/intruder-lists-block';
import { LabelFillBlanksBlock } from '../../blocks/label-fill-blanks/label-fill-blanks-block';
import { ListWritingBlock } from '../../blocks/list-writing/list-writing-block';
import { MatchingPairsArrowBlock } from '../../blocks/matching-pairs/matching-pairs-arrow-block';
import { MatchingPairsBlock } from '../../blocks/matching-pairs/matching-pairs-block';
import { MultipleChoiceQuizBlock } from '../../blocks/multiple-choice-quiz/multiple-choice-quiz-block';
import { NameSelectionBlock } from '../../blocks/name-selection/name-selection-block';
import { NameWritingGridBlock } from '../../blocks/name-writing-grid/name-writing-grid-block';
import { NewsPartsFillBlock } from '../../blocks/news-parts-fill/news-parts-fill-block';
import { NewspaperArticleBlock } from '../../blocks/newspaper-article/newspaper-article-block';
import { NumberMarkBlock } from '../../blocks/number-mark/number-mark-block';
import { SentenceOrderingBlock } from '../../blocks/sentence-ordering/sentence-ordering-block';
import { SignFillBlock } from '../../blocks/sign-fill/sign-fill-block';
import { SignOrderingBlock } from '../../blocks/sign-ordering/sign-ordering-block';
import { SubActivityBlock } from '../../blocks/sub-activity/sub-activity-block';
import { VocabularyBoxBlock } from '../../blocks/vocabulary-box/vocabulary-box-block';
import { VowelHighlightBlock } from '../../blocks/vowel-highlight/vowel-highlight-block';
import { WordCountBlock } from '../../blocks/word-count/word-count-block';
import { WordOrderingBlock } from '../../blocks/word-ordering/word-ordering-block';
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
    'drag-drop': DragDropBlock,
    'alphabet-grid': AlphabetGridBlock,
    'alphabet-fill-grid': AlphabetFillGridBlock,
    'alphabet-cursive-grid': null,
    'sentence-ordering': SentenceOrderingBlock,
    'multiple-choice-quiz': MultipleChoiceQuizBlock,
    'instruction-steps': InstructionStepsBlock,
    'verb-synonym': null,
    'sub-activity': SubActivityBlock,
    'sub-activity-group': SubActivityGroupBlock,
    'chalkboard-exercises': ChalkboardExercisesBlock,
    'word-ordering': WordOrderingBlock,
    'name-writing-grid': NameWritingGridBlock,
    'fill-missing-letters': FillMissingLettersBlock,
    'vocabulary-box': VocabularyBoxBlock,
    'word-unscramble': WordUnscrambleBlock,
    'name-selection': NameSelectionBlock,
    'image-selection': ImageSelectionBlock,
    // Default, "arrow" and "left-right" components.
    'matching-pairs': { variants: { 'arrow': MatchingPairsArrowBlock, 'left-right': null }, fallback: MatchingPairsBlock },
    'word-count': WordCountBlock,
    'sign-fill': SignFillBlock,
    'sign-ordering': SignOrderingBlock,
    'vowel-highlight': VowelHighlightBlock,
    'image-spelling': null,
    'image-row': null,
    'sign-writing': null,
    'document-selection': DocumentSelectionBlock,
    'number-mark': NumberMarkBlock,
    'intruder-lists': IntruderListsBlock,
    'word-finder': null,
    'list-writing': ListWritingBlock,
    'image-fill-letters': ImageFillLettersBlock,
    'category-add-item': null,
    'crossword': null,
    'image-word-selection': null,
    'free-writing': null,
    'labeled-diagram': null,
    'label-fill-blanks': LabelFillBlanksBlock,
    'message-cards': null,
    'chat-punctuation': null,
    'spot-differences': null,
    'message-fill-blanks': null,
    'friendship-mailbox': null,
    'message-card-writing': null,
    'newspaper-article': NewspaperArticleBlock,
    'story-reading': null,
    'word-search': null,
    'word-analysis': null,
    'letter-comparison': null,
    'fill-table': null,
    'story-fill-blanks': null,
    'news-parts-fill': NewsPartsFillBlock,
    'news-question-match': null,
    'sequence-cover': SequenceCoverBlock,
    'shopping-list-selection': null,
    'activity-reference-button': ActivityReferenceButtonBlock,
    // Its component is given no props: the page reads the record itself.
    'evaluation-header': EvaluationHeaderBlock,
    'external-book-link': null,
    'word-separation': null,
    'number-line': NumberLineBlock,
    'hundreds-chart': HundredsChartBlock,
    'multiplication-table': MultiplicationTableBlock,
    'bar-chart': BarChartBlock,
    'geometry-figure': GeometryFigureBlock,
    'fraction-visual': FractionVisualBlock,
    'price-board': PriceBoardBlock,
    'calculator-chain': CalculatorChainBlock,
    'word-problem-solver': WordProblemSolverBlock,
    'estimation': EstimationBlock,
    'money-amount': MoneyAmountBlock,
    'broken-calculator': BrokenCalculatorBlock,
    'grid-coloring': GridColoringBlock,
    'self-assessment-bar-chart': SelfAssessmentBarChartBlock,
    'height-compare': HeightCompareBlock,
    'strategy-analysis': StrategyAnalysisBlock,
    'self-assessment-emoji': SelfAssessmentEmojiBlock,
    'self-assessment-traffic-light': SelfAssessmentTrafficLightBlock,
    'division-diagram': DivisionDiagramBlock,
    'rectangle-area-grid': RectangleAreaGridBlock,
    'calc-match-by-color': CalcMatchByColorBlock,
    'checkerboard': CheckerboardBlock,
    'calendar-month': CalendarMonthBlock,
    'count-card-grid': CountCardGridBlock,
  };
  return registry;
}
