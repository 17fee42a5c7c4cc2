export { PageImage, type PageImageProps } from './page-image';
export { DescriptiveAudioButton, type DescriptiveAudioButtonProps } from './descriptive-audio-button';
export { AUTO_PICTURE_RETRIES, PICTURE_RETRY_DELAY_MS, attemptSrc } from './picture-retry';
