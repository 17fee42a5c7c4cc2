import { Component, type ErrorInfo, type ReactNode } from 'react';
import { StatusRegion } from '../shared/widgets/status-region';

interface Props {
  /** The block's type id, written on the wrapper so a page's blocks can be told apart. */
  type: string;
  children: ReactNode;
}

/**
 * Keeps one failing block from taking the page down: it goes blank and its
 * failure goes to the log. The wrapper has no box of its own (display:
 * contents), so the stack lays out the block's own elements as before. Each
 * block gets its own status region for its verdicts.
 */
export class BlockBoundary extends Component<Props, { failed: boolean }> {
  state = { failed: false };

  static getDerivedStateFromError(): { failed: boolean } {
    return { failed: true };
  }

  componentDidCatch(error: Error, info: ErrorInfo): void {
    console.error(`block "${this.props.type}" failed:`, error, info.componentStack ?? '');
  }

  render(): ReactNode {
    return this.state.failed ? (
      <div className="contents" data-block-type={this.props.type} data-block-failed="" />
    ) : (
      <div className="contents" data-block-type={this.props.type}>
        <StatusRegion>{this.props.children}</StatusRegion>
      </div>
    );
  }
}
