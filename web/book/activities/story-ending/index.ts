export { StoryEndingChoiceActivity } from './story-ending-choice-activity';
