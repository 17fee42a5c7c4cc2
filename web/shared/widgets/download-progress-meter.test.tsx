import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { DownloadProgressMeter, type DownloadProgressMeterProps, type MeterReading, meterReading } from './download-progress-meter';

const MB = 1024 * 1024;
const base: DownloadProgressMeterProps = { downloadedBytes: 0, totalBytes: null, assetsDone: 0, totalAssets: 0, phase: 'downloading' };

describe('meterReading', () => {
  it.each<[string, Partial<DownloadProgressMeterProps>, Omit<MeterReading, 'valueText'>]>([
    ['before the first event', { phase: 'connecting' }, { indeterminate: true, percent: 0, text: 'Conectando al servidor…' }],
    ['no files known yet', {}, { indeterminate: true, percent: 0, text: 'Cargando información…' }],
    [
      'bytes with one decimal',
      { downloadedBytes: 2.5 * MB, totalBytes: 10 * MB, totalAssets: 4, assetsDone: 1 },
      { indeterminate: false, percent: 25, text: '2.5 / 10.0 MB' },
    ],
    [
      'bytes rounded to a tenth',
      { downloadedBytes: 1234567, totalBytes: 9876543, totalAssets: 3 },
      { indeterminate: false, percent: 12, text: '1.2 / 9.4 MB' },
    ],
    ['files when sizes are unknown', { assetsDone: 3, totalAssets: 8 }, { indeterminate: false, percent: 38, text: '3 / 8 archivos' }],
    ['files when the total is 0 bytes', { totalBytes: 0, assetsDone: 1, totalAssets: 2 }, { indeterminate: false, percent: 50, text: '1 / 2 archivos' }],
    [
      'connecting with counts stays indeterminate',
      { phase: 'connecting', assetsDone: 1, totalAssets: 4 },
      { indeterminate: true, percent: 25, text: '1 / 4 archivos' },
    ],
    [
      'ingesting fills the bar',
      { phase: 'ingesting', downloadedBytes: MB, totalBytes: 4 * MB, totalAssets: 4, assetsDone: 4 },
      { indeterminate: false, percent: 100, text: 'Guardando contenido…' },
    ],
    ['over the total is clamped', { downloadedBytes: 12, totalBytes: 10, totalAssets: 1 }, { indeterminate: false, percent: 100, text: '0.0 / 0.0 MB' }],
  ])('%s', (_what, props, expected) => {
    const { indeterminate, percent, text } = expected;
    expect(meterReading({ ...base, ...props })).toEqual({ ...expected, valueText: indeterminate ? text : `${percent}%, ${text}` });
  });
});

describe('DownloadProgressMeter', () => {
  it('shows the percentage and its value when measurable', () => {
    render(<DownloadProgressMeter {...base} assetsDone={1} totalAssets={4} />);
    const bar = screen.getByRole('progressbar', { name: 'Progreso de descarga' });
    expect(bar).toHaveAttribute('aria-valuenow', '25');
    expect(bar).toHaveAttribute('aria-valuetext', '25%, 1 / 4 archivos');
    expect(screen.getByText('1 / 4 archivos')).toBeInTheDocument();
    expect(screen.getByText('25%')).toBeInTheDocument();
  });

  it('has no value and no percentage while indeterminate', () => {
    render(<DownloadProgressMeter {...base} phase="connecting" />);
    expect(screen.getByRole('progressbar')).not.toHaveAttribute('aria-valuenow');
    expect(screen.getByRole('progressbar')).toHaveAttribute('aria-valuetext', 'Conectando al servidor…');
    expect(screen.getByText('Conectando al servidor…')).toBeInTheDocument();
    expect(screen.queryByText(/%$/)).toBeNull();
  });
});
