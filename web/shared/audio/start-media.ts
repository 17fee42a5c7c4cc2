/**
 * Starts a clip or a video and always answers with a promise: the webview
 * may refuse the start (audio switched off, autoplay rules) with a rejection
 * or a throw, and jsdom's elements return no promise at all.
 */
export function startMedia(element: HTMLMediaElement): Promise<void> {
  try {
    return Promise.resolve(element.play());
  } catch (error) {
    return Promise.reject(error);
  }
}
