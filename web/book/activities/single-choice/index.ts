export { LetterSelectionActivity } from './letter-selection-activity';
export { CharacterQuoteActivity } from './character-quote-activity';
export { ImageWordMatchActivity } from './image-word-match-activity';
