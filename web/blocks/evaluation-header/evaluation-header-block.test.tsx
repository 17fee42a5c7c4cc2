import { render } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { EvaluationHeaderBlock } from './evaluation-header-block';

describe('EvaluationHeaderBlock', () => {
  it('draws nothing', () => {
    const { container } = render(<EvaluationHeaderBlock />);
    expect(container).toBeEmptyDOMElement();
  });
});
