// The interface's own router: the fragment of the address ("#/descargas") is
// the screen. It covers what the screens use (nested routes with an outlet,
// path parameters, index and "*" routes, links, going back) and no more, so
// the first screen's script stays small.
import {
  Children,
  createContext,
  Fragment,
  isValidElement,
  startTransition,
  useContext,
  useEffect,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type AnchorHTMLAttributes,
  type MouseEvent,
  type ReactElement,
  type ReactNode,
  type Ref,
} from 'react';

export interface Location {
  pathname: string;
  search: string;
  hash: string;
}

export interface NavigateOptions {
  /** Replace the current history entry instead of adding one. */
  replace?: boolean;
}

export interface NavigateFunction {
  (to: string, options?: NavigateOptions): void;
  /** Moves through the history: -1 is back. */
  (delta: number): void;
}

interface History {
  readonly location: Location;
  push(path: string): void;
  replace(path: string): void;
  go(delta: number): void;
  /** Calls `listener` after every change of location; returns the unsubscribe. */
  listen(listener: (location: Location) => void): () => void;
  /** The address a link to `path` carries. */
  href(path: string): string;
}

export function parsePath(path: string): Location {
  const hashAt = path.indexOf('#');
  const hash = hashAt >= 0 ? path.slice(hashAt) : '';
  const rest = hashAt >= 0 ? path.slice(0, hashAt) : path;
  const searchAt = rest.indexOf('?');
  const search = searchAt >= 0 ? rest.slice(searchAt) : '';
  let pathname = searchAt >= 0 ? rest.slice(0, searchAt) : rest;
  if (!pathname.startsWith('/')) pathname = `/${pathname}`;
  return { pathname, search: search === '?' ? '' : search, hash: hash === '#' ? '' : hash };
}

const pathOf = (l: Location) => l.pathname + l.search + l.hash;

function createHashHistory(): History {
  const read = () => parsePath(window.location.hash.slice(1));
  let location = read();
  const listeners = new Set<(location: Location) => void>();
  const update = () => {
    const next = read();
    if (pathOf(next) === pathOf(location)) return;
    location = next;
    for (const listener of listeners) listener(location);
  };
  const write = (path: string, replace: boolean) => {
    if (replace) window.history.replaceState(window.history.state, '', `#${path}`);
    else window.history.pushState(null, '', `#${path}`);
    update();
  };
  return {
    get location() {
      return location;
    },
    push: (path) => write(path, false),
    replace: (path) => write(path, true),
    go: (delta) => window.history.go(delta),
    listen(listener) {
      // Back, forward and fragments set from outside (the host, the error
      // screen) arrive as popstate, hashchange or both; `update` drops repeats.
      if (listeners.size === 0) {
        window.addEventListener('popstate', update);
        window.addEventListener('hashchange', update);
      }
      listeners.add(listener);
      return () => {
        listeners.delete(listener);
        if (listeners.size === 0) {
          window.removeEventListener('popstate', update);
          window.removeEventListener('hashchange', update);
        }
      };
    },
    href: (path) => `#${path}`,
  };
}

function createMemoryHistory(initialEntries: readonly string[], initialIndex?: number): History {
  const entries = (initialEntries.length ? initialEntries : ['/']).map(parsePath);
  let index = Math.min(Math.max(initialIndex ?? entries.length - 1, 0), entries.length - 1);
  const listeners = new Set<(location: Location) => void>();
  const notify = () => {
    for (const listener of listeners) listener(entries[index]);
  };
  return {
    get location() {
      return entries[index];
    },
    push(path) {
      entries.splice(index + 1, entries.length, parsePath(path));
      index += 1;
      notify();
    },
    replace(path) {
      entries[index] = parsePath(path);
      notify();
    },
    go(delta) {
      const next = Math.min(Math.max(index + delta, 0), entries.length - 1);
      if (next === index) return;
      index = next;
      notify();
    },
    listen(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    href: (path) => path,
  };
}

interface RouterValue {
  location: Location;
  navigate: NavigateFunction;
  href(to: string): string;
}

const RouterContext = createContext<RouterValue | null>(null);

interface RouteValue {
  params: Readonly<Record<string, string>>;
  outlet: ReactNode;
}

const RouteContext = createContext<RouteValue>({ params: {}, outlet: null });

// `to` may be relative ("..", "glosario", "?resume=last"): it resolves against
// the current path as a folder.
function resolve(to: string, from: Location): string {
  if (to.startsWith('/')) return to;
  if (to.startsWith('?') || to.startsWith('#')) return from.pathname + to;
  const url = new URL(to, `http://x${from.pathname.replace(/\/*$/, '/')}`);
  return url.pathname + url.search + url.hash;
}

/**
 * Starts what the screen at `next` needs before it shows (`current` is the
 * location on view); answers a promise when the change should wait for it.
 */
export type PrepareRoute = (next: Location, current: Location) => PromiseLike<unknown> | undefined;

/** How long a change of screen waits for what `prepare` started; after that the screen shows its own loading status. */
export const PREPARE_WAIT_MS = 150;

interface RouterProps {
  history: History;
  prepare?: PrepareRoute;
  children?: ReactNode;
}

function Router({ history, prepare, children }: RouterProps) {
  const [location, setLocation] = useState(history.location);
  const shown = useRef(location);
  const preparer = useRef(prepare);
  useLayoutEffect(() => {
    preparer.current = prepare;
  }, [prepare]);
  useLayoutEffect(() => {
    let live = true;
    let latest = 0;
    // Changes of screen render as transitions, so the screen on view stays
    // while the next one gets ready. One whose data is in renders at once:
    // a transition would yield to the browser between parts of a screen
    // that is ready now.
    const show = (next: Location, ready: boolean) => {
      shown.current = next;
      if (ready) setLocation(next);
      else startTransition(() => setLocation(next));
    };
    const stop = history.listen((next) => {
      const change = ++latest;
      const work = preparer.current?.(next, shown.current);
      if (!work) {
        show(next, false);
        return;
      }
      // The screen on view stays until the next one's data is in, so a quick
      // load opens the next screen whole instead of through its loading status.
      let waiting = true;
      const go = (ready: boolean) => {
        if (!waiting) return;
        waiting = false;
        clearTimeout(timer);
        // A later change of address wins.
        if (live && change === latest) show(next, ready);
      };
      const timer = setTimeout(() => go(false), PREPARE_WAIT_MS);
      work.then(
        () => go(true),
        () => go(false),
      );
    });
    // A change between the first render and this subscription.
    shown.current = history.location;
    setLocation(history.location);
    return () => {
      live = false;
      stop();
    };
  }, [history]);
  const navigate = useMemo<NavigateFunction>(
    () =>
      ((to: string | number, options?: NavigateOptions) => {
        if (typeof to === 'number') history.go(to);
        else if (options?.replace) history.replace(resolve(to, history.location));
        else history.push(resolve(to, history.location));
      }) as NavigateFunction,
    [history],
  );
  const value = useMemo<RouterValue>(
    () => ({ location, navigate, href: (to) => history.href(resolve(to, location)) }),
    [history, location, navigate],
  );
  return <RouterContext.Provider value={value}>{children}</RouterContext.Provider>;
}

/** Routing by the fragment of the document's address ("#/descargas"). */
export function HashRouter({ prepare, children }: { prepare?: PrepareRoute; children?: ReactNode }) {
  const history = useRef<History | null>(null);
  history.current ??= createHashHistory();
  return (
    <Router history={history.current} prepare={prepare}>
      {children}
    </Router>
  );
}

export interface MemoryRouterProps {
  /** The history to start with; the last one shows unless `initialIndex` says otherwise. */
  initialEntries?: readonly string[];
  initialIndex?: number;
  prepare?: PrepareRoute;
  children?: ReactNode;
}

/** Routing over a history kept in memory (tests). */
export function MemoryRouter({ initialEntries = ['/'], initialIndex, prepare, children }: MemoryRouterProps) {
  const history = useRef<History | null>(null);
  history.current ??= createMemoryHistory(initialEntries, initialIndex);
  return (
    <Router history={history.current} prepare={prepare}>
      {children}
    </Router>
  );
}

function useRouter(hook: string): RouterValue {
  const router = useContext(RouterContext);
  if (!router) throw new Error(`${hook} needs a router around it`);
  return router;
}

export function useLocation(): Location {
  return useRouter('useLocation').location;
}

/** A stable function: it never changes while the router lives. */
export function useNavigate(): NavigateFunction {
  return useRouter('useNavigate').navigate;
}

/** The path parameters of the route being shown (`:bookSlug`), decoded. */
export function useParams<T extends Record<string, string | undefined> = Record<string, string | undefined>>(): T {
  return useContext(RouteContext).params as T;
}

export function useSearchParams(): readonly [URLSearchParams] {
  const { search } = useLocation();
  return [useMemo(() => new URLSearchParams(search), [search])] as const;
}

export interface RouteProps {
  /** Relative to the parent route, or absolute ("/fasciculo/:slug"); "*" matches anything. */
  path?: string;
  /** Shown at the parent's own path. */
  index?: boolean;
  /** Without one, the route shows its matching child. */
  element?: ReactNode;
  children?: ReactNode;
}

/** Describes a route to `Routes`; it draws nothing itself. */
export function Route(_props: RouteProps): ReactElement | null {
  throw new Error('Route only goes inside Routes or another Route');
}

interface RouteDef {
  element: ReactNode;
}

interface Branch {
  routes: RouteDef[];
  pattern: RegExp;
  names: string[];
  score: number;
}

// Specific paths win over general ones whatever their order: a static
// segment counts more than a parameter, "*" less than anything.
function score(path: string, index: boolean): number {
  const segments = path.split('/');
  let total = segments.length + (index ? 2 : 0) + (segments.includes('*') ? -2 : 0);
  for (const segment of segments) {
    if (segment === '*') continue;
    total += segment.startsWith(':') ? 3 : segment === '' ? 1 : 10;
  }
  return total;
}

function compile(path: string): { pattern: RegExp; names: string[] } {
  const names: string[] = [];
  let source = `^${path
    .replace(/\/*\*?$/, '')
    .replace(/^\/*/, '/')
    .replace(/[\\.*+^?{}|()[\]$]/g, '\\$&')}`;
  source = source.replace(/\/:([\w-]+)/g, (_, name: string) => {
    names.push(name);
    return '/([^/]+)';
  });
  if (path.endsWith('*')) {
    names.push('*');
    source += path === '*' || path === '/*' ? '(.*)$' : '(?:/(.+)|/*)$';
  } else {
    source += '/*$';
  }
  return { pattern: new RegExp(source, 'i'), names };
}

const joinPaths = (...paths: string[]) => paths.join('/').replace(/\/\/+/g, '/');

function collectBranches(children: ReactNode, parentPath: string, parents: RouteDef[], into: Branch[]): Branch[] {
  Children.forEach(children, (child) => {
    if (!isValidElement<RouteProps & { children?: ReactNode }>(child)) return;
    if (child.type === Fragment) {
      collectBranches(child.props.children, parentPath, parents, into);
      return;
    }
    const { path, index, element, children: nested } = child.props;
    const own = path?.startsWith('/') ? path : joinPaths(parentPath, path ?? '');
    const full = joinPaths('', own);
    const routes = [...parents, { element }];
    if (nested) collectBranches(nested, full, routes, into);
    // A route without a path is only a frame for its children.
    if (path === undefined && !index) return;
    into.push({ routes, ...compile(full), score: score(full, Boolean(index)) });
  });
  return into;
}

// Each segment decoded on its own, so an encoded slash stays inside its segment.
function decodePath(pathname: string): string {
  return pathname
    .split('/')
    .map((segment) => {
      try {
        return decodeURIComponent(segment).replace(/\//g, '%2F');
      } catch {
        return segment;
      }
    })
    .join('/');
}

function matchBranch(branches: readonly Branch[], pathname: string) {
  const decoded = decodePath(pathname);
  for (const branch of branches) {
    const found = branch.pattern.exec(decoded);
    if (!found) continue;
    const params: Record<string, string> = {};
    branch.names.forEach((name, i) => {
      params[name] = found[i + 1] ?? '';
    });
    return { branch, params };
  }
  return null;
}

/** The parameters of `pathname` under a route's `path` (as Route takes it from the root), or null. */
export function matchPath(path: string, pathname: string): Record<string, string> | null {
  return matchBranch([{ routes: [], ...compile(joinPaths('', path)), score: 0 }], pathname)?.params ?? null;
}

/** Shows the route whose path matches the location, inside its parents. */
export function Routes({ children }: { children?: ReactNode }) {
  const { pathname } = useLocation();
  const branches = useMemo(
    () => collectBranches(children, '', [], []).sort((a, b) => b.score - a.score),
    [children],
  );
  const match = matchBranch(branches, pathname);
  if (!match) return null;
  // Built from the innermost out: each route's outlet is its child's element.
  return match.branch.routes.reduceRight<ReactNode>(
    (outlet, route) => (
      <RouteContext.Provider value={{ params: match.params, outlet }}>
        {route.element === undefined ? outlet : route.element}
      </RouteContext.Provider>
    ),
    null,
  );
}

/** Where a route without its own screen shows the matching child's. */
export function Outlet() {
  return <>{useContext(RouteContext).outlet}</>;
}

/** Goes to `to` once drawn. */
export function Navigate({ to, replace = false }: { to: string; replace?: boolean }) {
  const navigate = useNavigate();
  useEffect(() => navigate(to, { replace }), [navigate, to, replace]);
  return null;
}

export interface LinkProps extends Omit<AnchorHTMLAttributes<HTMLAnchorElement>, 'href'> {
  to: string;
  replace?: boolean;
  ref?: Ref<HTMLAnchorElement>;
}

/** A real link (it opens by keyboard and shows its address) that changes screen in place. */
export function Link({ to, replace, onClick, target, ...rest }: LinkProps) {
  const { location, navigate, href } = useRouter('Link');
  const follow = (event: MouseEvent<HTMLAnchorElement>) => {
    onClick?.(event);
    const modified = event.metaKey || event.altKey || event.ctrlKey || event.shiftKey;
    if (event.defaultPrevented || event.button !== 0 || modified || (target && target !== '_self')) return;
    event.preventDefault();
    // A link to the screen on view does not add a step to go back through.
    const path = resolve(to, location);
    navigate(path, { replace: replace ?? path === pathOf(location) });
  };
  return <a {...rest} href={href(to)} target={target} onClick={follow} />;
}
