import type { ContentBlock } from '../../data/document-types';

export const QUIZ_DONE = '¡Excelente! Respondiste todas las preguntas correctamente.';

export interface QuizQuestion {
  question: string;
  options: string[];
  correctAnswer?: string;
}

export interface MultipleChoiceQuiz {
  prompt?: string;
  questions: QuizQuestion[];
}

export type Status = 'idle' | 'correct' | 'incorrect';

export interface Answer {
  selected: string | null;
  status: Status;
}

export const NO_ANSWER: Answer = { selected: null, status: 'idle' };

export function readMultipleChoiceQuiz(block: ContentBlock): MultipleChoiceQuiz {
  const questions = Array.isArray(block.questions) ? block.questions : [];
  return {
    prompt: typeof block.prompt === 'string' && block.prompt !== '' ? block.prompt : undefined,
    questions: questions
      .filter((q): q is Record<string, unknown> => typeof q === 'object' && q !== null)
      .map((q) => ({
        question: typeof q.question === 'string' ? q.question : '',
        options: Array.isArray(q.options) ? q.options.filter((o): o is string => typeof o === 'string') : [],
        correctAnswer: typeof q.correctAnswer === 'string' ? q.correctAnswer : undefined,
      })),
  };
}

/**
 * A tap on an option: a question already right ignores it; otherwise the
 * option is judged exactly, case and accents included.
 */
export function tapOption(answer: Answer, option: string, correctAnswer: string | undefined): Answer {
  if (answer.status === 'correct') return answer;
  return { selected: option, status: option === correctAnswer ? 'correct' : 'incorrect' };
}


export const allCorrect = (answers: readonly Answer[]): boolean => answers.every((a) => a.status === 'correct');
