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
import { AlphabetCursiveGridBlock } from '../../blocks/alphabet-cursive-grid/alphabet-cursive-grid-block';
import { AlphabetFillGridBlock } from '../../blocks/alphabet-fill-grid/alphabet-fill-grid-block';
import { AlphabetGridBlock } from '../../blocks/alphabet-grid/alphabet-grid-block';
import { CategoryAddItemBlock } from '../../blocks/category-add-item/category-add-item-block';
import { ChalkboardExercisesBlock } from '../../blocks/chalkboard-exercises/chalkboard-exercises-block';
import { ChatPunctuationBlock } from '../../blocks/chat-punctuation/chat-punctuation-block';
import { CrosswordBlock } from '../../blocks/crossword/crossword-block';
import { DocumentSelectionBlock } from '../../blocks/document-selection/document-selection-block';
import { DragDropBlock } from '../../blocks/drag-drop/drag-drop-block';
import { EvaluationHeaderBlock } from '../../blocks/evaluation-header/evaluation-header-block';
import { FillMissingLettersBlock } from '../../blocks/fill-missing-letters/fill-missing-letters-block';
import { FillTableBlock } from '../../blocks/fill-table/fill-table-block';
import { FreeWritingBlock } from '../../blocks/free-writing/free-writing-block';
import { FriendshipMailboxBlock } from '../../blocks/friendship-mailbox/friendship-mailbox-block';
import { ImageFillLettersBlock } from '../../blocks/image-fill-letters/image-fill-letters-block';
import { ImageRowBlock } from '../../blocks/image-row/image-row-block';
import { ImageSelectionBlock } from '../../blocks/image-selection/image-selection-block';
import { ImageSpellingBlock } from '../../blocks/image-spelling/image-spelling-block';
import { ImageWordSelectionBlock } from '../../blocks/image-word-selection/image-word-selection-block';
import { InstructionStepsBlock } from '../../blocks/instruction-steps/instruction-steps-block';
import { IntruderListsBlock } from '../../blocks/intruder-lists/intruder-lists-block';
import { LabelFillBlanksBlock } from '../../blocks/label-fill-blanks/label-fill-blanks-block';
import { LabeledDiagramBlock } from '../../blocks/labeled-diagram/labeled-diagram-block';
import { LetterComparisonBlock } from '../../blocks/letter-comparison/letter-comparison-block';
import { ListWritingBlock } from '../../blocks/list-writing/list-writing-block';
import { MatchingPairsArrowBlock } from '../../blocks/matching-pairs/matching-pairs-arrow-block';
import { MatchingPairsBlock } from '../../blocks/matching-pairs/matching-pairs-block';
import { MatchingPairsLeftRightBlock } from '../../blocks/matching-pairs/matching-pairs-left-right-block';
import { MessageCardWritingBlock } from '../../blocks/message-card-writing/message-card-writing-block';
import { MessageCardsBlock } from '../../blocks/message-cards/message-cards-block';
import { MessageFillBlanksBlock } from '../../blocks/message-fill-blanks/message-fill-blanks-block';
import { MultipleChoiceQuizBlock } from '../../blocks/multiple-choice-quiz/multiple-choice-quiz-block';
import { NameSelectionBlock } from '../../blocks/name-selection/name-selection-block';
import { NameWritingGridBlock } from '../../blocks/name-writing-grid/name-writing-grid-block';
import { NewsPartsFillBlock } from '../../blocks/news-parts-fill/news-parts-fill-block';
import { NewsQuestionMatchBlock } from '../../blocks/news-question-match/news-question-match-block';
import { NewspaperArticleBlock } from '../../blocks/newspaper-article/newspaper-article-block';
import { NumberMarkBlock } from '../../blocks/number-mark/number-mark-block';
import { SentenceOrderingBlock } from '../../blocks/sentence-ordering/sentence-ordering-block';
import { ShoppingListSelectionBlock } from '../../blocks/shopping-list-selection/shopping-list-selection-block';
import { SignFillBlock } from '../../blocks/sign-fill/sign-fill-block';
import { SignOrderingBlock } from '../../blocks/sign-ordering/sign-ordering-block';
import { SignWritingBlock } from '../../blocks/sign-writing/sign-writing-block';
import { SpotDifferencesBlock } from '../../blocks/spot-differences/spot-differences-block';
import { StoryFillBlanksBlock } from '../../blocks/story-fill-blanks/story-fill-blanks-block';
import { StoryReadingBlock } from '../../blocks/story-reading/story-reading-block';
import { SubActivityBlock } from '../../blocks/sub-activity/sub-activity-block';
import { VerbSynonymBlock } from '../../blocks/verb-synonym/verb-synonym-block';
import { VocabularyBoxBlock } from '../../blocks/vocabulary-box/vocabulary-box-block';
import { VowelHighlightBlock } from '../../blocks/vowel-highlight/vowel-highlight-block';
import { WordAnalysisBlock } from '../../blocks/word-analysis/word-analysis-block';
import { WordCountBlock } from '../../blocks/word-count/word-count-block';
import { WordFinderBlock } from '../../blocks/word-finder/word-finder-block';
import { WordOrderingBlock } from '../../blocks/word-ordering/word-ordering-block';
import { WordSearchBlock } from '../../blocks/word-search/word-search-block';
import { WordSeparationBlock } from '../../blocks/word-separation/word-separation-block';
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
    'alphabet-cursive-grid': AlphabetCursiveGridBlock,
    'sentence-ordering': SentenceOrderingBlock,
    'multiple-choice-quiz': MultipleChoiceQuizBlock,
    'instruction-steps': InstructionStepsBlock,
    'verb-synonym': VerbSynonymBlock,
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
    'matching-pairs': { variants: { 'arrow': MatchingPairsArrowBlock, 'left-right': MatchingPairsLeftRightBlock }, fallback: MatchingPairsBlock },
    'word-count': WordCountBlock,
    'sign-fill': SignFillBlock,
    'sign-ordering': SignOrderingBlock,
    'vowel-highlight': VowelHighlightBlock,
    'image-spelling': ImageSpellingBlock,
    'image-row': ImageRowBlock,
    'sign-writing': SignWritingBlock,
    'document-selection': DocumentSelectionBlock,
    'number-mark': NumberMarkBlock,
    'intruder-lists': IntruderListsBlock,
    'word-finder': WordFinderBlock,
    'list-writing': ListWritingBlock,
    'image-fill-letters': ImageFillLettersBlock,
    'category-add-item': CategoryAddItemBlock,
    'crossword': CrosswordBlock,
    'image-word-selection': ImageWordSelectionBlock,
    'free-writing': FreeWritingBlock,
    'labeled-diagram': LabeledDiagramBlock,
    'label-fill-blanks': LabelFillBlanksBlock,
    'message-cards': MessageCardsBlock,
    'chat-punctuation': ChatPunctuationBlock,
    'spot-differences': SpotDifferencesBlock,
    'message-fill-blanks': MessageFillBlanksBlock,
    'friendship-mailbox': FriendshipMailboxBlock,
    'message-card-writing': MessageCardWritingBlock,
    'newspaper-article': NewspaperArticleBlock,
    'story-reading': StoryReadingBlock,
    'word-search': WordSearchBlock,
    'word-analysis': WordAnalysisBlock,
    'letter-comparison': LetterComparisonBlock,
    'fill-table': FillTableBlock,
    'story-fill-blanks': StoryFillBlanksBlock,
    'news-parts-fill': NewsPartsFillBlock,
    'news-question-match': NewsQuestionMatchBlock,
    'sequence-cover': SequenceCoverBlock,
    'shopping-list-selection': ShoppingListSelectionBlock,
    'activity-reference-button': ActivityReferenceButtonBlock,
    // Its component is given no props: the page reads the record itself.
    'evaluation-header': EvaluationHeaderBlock,
    'external-book-link': null,
    'word-separation': WordSeparationBlock,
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
