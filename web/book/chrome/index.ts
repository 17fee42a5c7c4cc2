export { BookHeader, type BookHeaderProps } from './book-header';
export { BookContentsSidebar, type BookContentsSidebarProps } from './contents-sidebar';
export { pageExcerpt, pageLabel } from './contents-logic';
