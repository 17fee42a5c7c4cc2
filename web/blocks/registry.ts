// The one table from block type id to component. A new block is one folder
// (component, logic.ts, logic.test.ts) and one line here: replace its `null`
// with the component, and add a sample record to SAMPLES in
// shared/test-block-samples.ts, which the tests then mount.
import { BarChartBlock } from './bar-chart/bar-chart-block';
import { BrokenCalculatorBlock } from './broken-calculator/broken-calculator-block';
import { CalcMatchByColorBlock } from './calc-match-by-color/calc-match-by-color-block';
import { CalculatorChainBlock } from './calculator-chain/calculator-chain-block';
import { CalendarMonthBlock } from './calendar-month/calendar-month-block';
import { CheckerboardBlock } from './checkerboard/checkerboard-block';
import { CountCardGridBlock } from './count-card-grid/count-card-grid-block';
import { DivisionDiagramBlock } from './division-diagram/division-diagram-block';
import { EstimationBlock } from './estimation/estimation-block';
import { FractionVisualBlock } from './fraction-visual/fraction-visual-block';
import { GeometryFigureBlock } from './geometry-figure/geometry-figure-block';
import { GridColoringBlock } from './grid-coloring/grid-coloring-block';
import { HeadingBlock } from './heading/heading-block';
import { HeightCompareBlock } from './height-compare/height-compare-block';
import { HundredsChartBlock } from './hundreds-chart/hundreds-chart-block';
import { ImageBlock } from './image/image-block';
import { LetterTilesBlock } from './letter-tiles/letter-tiles-block';
import { MoneyAmountBlock } from './money-amount/money-amount-block';
import { MultiplicationTableBlock } from './multiplication-table/multiplication-table-block';
import { NumberLineBlock } from './number-line/number-line-block';
import { PriceBoardBlock } from './price-board/price-board-block';
import { RectangleAreaGridBlock } from './rectangle-area-grid/rectangle-area-grid-block';
import { SectionBlock } from './section/section-block';
import { SelfAssessmentBarChartBlock, SelfAssessmentEmojiBlock, SelfAssessmentTrafficLightBlock } from './self-assessment/self-assessment-blocks';
import { SequenceCoverBlock } from './sequence-cover/sequence-cover-block';
import { StrategyAnalysisBlock } from './strategy-analysis/strategy-analysis-block';
import { SubActivityGroupBlock } from './sub-activity-group/sub-activity-group-block';
import { TextBlock } from './text/text-block';
import { WordProblemSolverBlock } from './word-problem-solver/word-problem-solver-block';
import { ActivityReferenceButtonBlock } from './activity-reference/activity-reference-button-block';
import { ExternalBookLinkBlock } from './external-book-link/external-book-link-block';
import { AlphabetCursiveGridBlock } from './alphabet-cursive-grid/alphabet-cursive-grid-block';
import { AlphabetFillGridBlock } from './alphabet-fill-grid/alphabet-fill-grid-block';
import { AlphabetGridBlock } from './alphabet-grid/alphabet-grid-block';
import { CategoryAddItemBlock } from './category-add-item/category-add-item-block';
import { ChalkboardExercisesBlock } from './chalkboard-exercises/chalkboard-exercises-block';
import { ChatPunctuationBlock } from './chat-punctuation/chat-punctuation-block';
import { CrosswordBlock } from './crossword/crossword-block';
import { DocumentSelectionBlock } from './document-selection/document-selection-block';
import { DragDropBlock } from './drag-drop/drag-drop-block';
import { EvaluationHeaderBlock } from './evaluation-header/evaluation-header-block';
import { FillMissingLettersBlock } from './fill-missing-letters/fill-missing-letters-block';
import { FillTableBlock } from './fill-table/fill-table-block';
import { FreeWritingBlock } from './free-writing/free-writing-block';
import { FriendshipMailboxBlock } from './friendship-mailbox/friendship-mailbox-block';
import { ImageFillLettersBlock } from './image-fill-letters/image-fill-letters-block';
import { ImageRowBlock } from './image-row/image-row-block';
import { ImageSelectionBlock } from './image-selection/image-selection-block';
import { ImageSpellingBlock } from './image-spelling/image-spelling-block';
import { ImageWordSelectionBlock } from './image-word-selection/image-word-selection-block';
import { InstructionStepsBlock } from './instruction-steps/instruction-steps-block';
import { IntruderListsBlock } from './intruder-lists/intruder-lists-block';
import { LabelFillBlanksBlock } from './label-fill-blanks/label-fill-blanks-block';
import { LabeledDiagramBlock } from './labeled-diagram/labeled-diagram-block';
import { LetterComparisonBlock } from './letter-comparison/letter-comparison-block';
import { ListWritingBlock } from './list-writing/list-writing-block';
import { MatchingPairsArrowBlock } from './matching-pairs/matching-pairs-arrow-block';
import { MatchingPairsBlock } from './matching-pairs/matching-pairs-block';
import { MatchingPairsLeftRightBlock } from './matching-pairs/matching-pairs-left-right-block';
import { MessageCardWritingBlock } from './message-card-writing/message-card-writing-block';
import { MessageCardsBlock } from './message-cards/message-cards-block';
import { MessageFillBlanksBlock } from './message-fill-blanks/message-fill-blanks-block';
import { MultipleChoiceQuizBlock } from './multiple-choice-quiz/multiple-choice-quiz-block';
import { NameSelectionBlock } from './name-selection/name-selection-block';
import { NameWritingGridBlock } from './name-writing-grid/name-writing-grid-block';
import { NewsPartsFillBlock } from './news-parts-fill/news-parts-fill-block';
import { NewsQuestionMatchBlock } from './news-question-match/news-question-match-block';
import { NewspaperArticleBlock } from './newspaper-article/newspaper-article-block';
import { NumberMarkBlock } from './number-mark/number-mark-block';
import { SentenceOrderingBlock } from './sentence-ordering/sentence-ordering-block';
import { ShoppingListSelectionBlock } from './shopping-list-selection/shopping-list-selection-block';
import { SignFillBlock } from './sign-fill/sign-fill-block';
import { SignOrderingBlock } from './sign-ordering/sign-ordering-block';
import { SignWritingBlock } from './sign-writing/sign-writing-block';
import { SpotDifferencesBlock } from './spot-differences/spot-differences-block';
import { StoryFillBlanksBlock } from './story-fill-blanks/story-fill-blanks-block';
import { StoryReadingBlock } from './story-reading/story-reading-block';
import { SubActivityBlock } from './sub-activity/sub-activity-block';
import { VerbSynonymBlock } from './verb-synonym/verb-synonym-block';
import { VocabularyBoxBlock } from './vocabulary-box/vocabulary-box-block';
import { VowelHighlightBlock } from './vowel-highlight/vowel-highlight-block';
import { WordAnalysisBlock } from './word-analysis/word-analysis-block';
import { WordCountBlock } from './word-count/word-count-block';
import { WordFinderBlock } from './word-finder/word-finder-block';
import { WordOrderingBlock } from './word-ordering/word-ordering-block';
import { WordSearchBlock } from './word-search/word-search-block';
import { WordSeparationBlock } from './word-separation/word-separation-block';
import { WordUnscrambleBlock } from './word-unscramble/word-unscramble-block';
import type { BlockTypeId, RegistryEntry } from './shared/block-types';
import { DividerBlock } from './divider/divider-block';

const REGISTRY: Readonly<Record<BlockTypeId, RegistryEntry>> = {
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
  'external-book-link': ExternalBookLinkBlock,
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

export function blockRegistry(): Readonly<Record<BlockTypeId, RegistryEntry>> {
  return REGISTRY;
}
