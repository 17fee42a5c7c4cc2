import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { InstructionStepsBlock } from './instruction-steps-block';

const steps = [{ number: 1, text: 'Lava la fruta' }, { number: 2, text: 'Corta', imageSrc: '/c.png' }];

describe('InstructionStepsBlock', () => {
  it('the list layout words its labels for a recipe and shows no step pictures', () => {
    render(<InstructionStepsBlock block={{ type: 'instruction-steps', layout: 'list', title: 'Receta de jugo', materials: [{ name: 'Mango' }], steps }} />);
    expect(screen.getByText('Ingredientes:')).toBeInTheDocument();
    expect(screen.getByText('Instrucciones:')).toBeInTheDocument();
    expect(screen.getByText('PASO 2:')).toBeInTheDocument();
    expect(screen.queryByRole('img')).toBeNull();
  });

  it('the cards layout shows an empty box for a step without picture and leaves out an empty materials row', () => {
    render(<InstructionStepsBlock block={{ type: 'instruction-steps', title: 'Barco', steps }} />);
    expect(screen.queryByText('Materiales')).toBeNull();
    expect(screen.getByText('Pasos')).toBeInTheDocument();
    expect(screen.getAllByRole('img')).toHaveLength(1);
    expect(screen.getByText('Lava la fruta').previousElementSibling).toBeEmptyDOMElement();
    expect(screen.getByRole('img')).toHaveAttribute('alt', 'Corta');
  });
});
