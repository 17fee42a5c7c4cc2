export { PhraseClassificationActivity } from './phrase-classification-activity';
