import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  HashRouter,
  Link,
  MemoryRouter,
  Navigate,
  Outlet,
  Route,
  Routes,
  useLocation,
  useNavigate,
  useParams,
  useSearchParams,
  PREPARE_WAIT_MS,
  type Location,
  type NavigateFunction,
} from './router';

// Each screen names itself, its parameters and its query.
function Screen({ name }: { name: string }) {
  const params = useParams();
  const [query] = useSearchParams();
  return (
    <p data-testid="screen">
      {name} {JSON.stringify(params)} {query.toString()}
    </p>
  );
}

function Frame() {
  return (
    <section aria-label="marco">
      <Outlet />
    </section>
  );
}

function Where() {
  const { pathname, search } = useLocation();
  return <output data-testid="where">{pathname + search}</output>;
}

let navigate: NavigateFunction;
function Navigator() {
  navigate = useNavigate();
  return null;
}

function Table() {
  return (
    <Routes>
      <Route path="entrar" element={<Screen name="entrar" />} />
      <Route element={<Frame />}>
        <Route index element={<Screen name="inicio" />} />
        <Route path="libros/:slug" element={<Screen name="libro" />} />
        <Route path="libros/nuevo" element={<Screen name="nuevo" />} />
        <Route path="/leer/:slug/:page" element={<Screen name="página" />} />
      </Route>
      <Route path="viejo" element={<Navigate to="/libros/nuevo?de=viejo" replace />} />
      <Route path="*" element={<Screen name="otro" />} />
    </Routes>
  );
}

function renderMemory(entries: string[], index?: number) {
  return render(
    <MemoryRouter initialEntries={entries} initialIndex={index}>
      <Navigator />
      <Where />
      <Table />
    </MemoryRouter>,
  );
}

const shown = () => screen.getByTestId('screen').textContent?.trim();
const where = () => screen.getByTestId('where').textContent;
const framed = () => screen.queryByRole('region', { name: 'marco' })?.contains(screen.getByTestId('screen')) ?? false;

describe('matching', () => {
  it.each([
    ['/', 'inicio {}', true],
    ['/entrar', 'entrar {}', false],
    ['/ENTRAR/', 'entrar {}', false],
    ['/libros/la-yuca', 'libro {"slug":"la-yuca"}', true],
    // A static segment wins over a parameter, whatever the order.
    ['/libros/nuevo', 'nuevo {}', true],
    ['/libros/caf%C3%A9?x=1&y=dos', 'libro {"slug":"café"} x=1&y=dos', true],
    ['/libros/a%2Fb', 'libro {"slug":"a%2Fb"}', true],
    ['/libros/%E0%A4%A', 'libro {"slug":"%E0%A4%A"}', true],
    ['/leer/la-yuca/3', 'página {"slug":"la-yuca","page":"3"}', true],
    ['/libros/', 'otro {"*":"libros/"}', false],
    ['/libros/a/b', 'otro {"*":"libros/a/b"}', false],
    ['/nada', 'otro {"*":"nada"}', false],
  ])('%s shows %s (framed: %s)', (path, expected, inFrame) => {
    renderMemory([path]);
    expect(shown()).toBe(expected);
    expect(framed()).toBe(inFrame);
  });

  it('keeps the frame and the screen mounted while only a parameter changes', () => {
    renderMemory(['/libros/a']);
    const frame = screen.getByRole('region', { name: 'marco' });
    const paragraph = screen.getByTestId('screen');
    act(() => navigate('/libros/b'));
    expect(shown()).toBe('libro {"slug":"b"}');
    expect(screen.getByRole('region', { name: 'marco' })).toBe(frame);
    expect(screen.getByTestId('screen')).toBe(paragraph);
  });

  it('draws nothing where no route matches', () => {
    render(
      <MemoryRouter initialEntries={['/b']}>
        <Routes>
          <Route path="a" element={<Screen name="a" />} />
        </Routes>
      </MemoryRouter>,
    );
    expect(screen.queryByTestId('screen')).toBeNull();
  });
});

describe('navigation in memory', () => {
  it('goes forward, back, replaces and resolves relative addresses', () => {
    renderMemory(['/']);
    const steps: [() => void, string][] = [
      [() => navigate('/libros/a'), '/libros/a'],
      [() => navigate('/entrar'), '/entrar'],
      [() => navigate(-1), '/libros/a'],
      [() => navigate(1), '/entrar'],
      [() => navigate(-5), '/'],
      [() => navigate('libros/b'), '/libros/b'],
      [() => navigate('../c?x=1'), '/libros/c?x=1'],
      [() => navigate('?y=2'), '/libros/c?y=2'],
      [() => navigate('/entrar', { replace: true }), '/entrar'],
      [() => navigate(-1), '/libros/c?x=1'],
    ];
    for (const [step, expected] of steps) {
      act(step);
      expect(where()).toBe(expected);
    }
  });

  it('starts at the given entry and goes back from it', () => {
    renderMemory(['/entrar', '/libros/a'], 0);
    expect(where()).toBe('/entrar');
    act(() => navigate(-1));
    expect(where()).toBe('/entrar');
  });

  it('redirects with Navigate, replacing the entry', () => {
    renderMemory(['/', '/viejo']);
    expect(where()).toBe('/libros/nuevo?de=viejo');
    expect(shown()).toBe('nuevo {} de=viejo');
    act(() => navigate(-1));
    expect(where()).toBe('/');
  });

  it('gives the same navigate function across changes of screen', () => {
    renderMemory(['/']);
    const first = navigate;
    act(() => navigate('/entrar'));
    expect(navigate).toBe(first);
  });
});

describe('links', () => {
  function renderLinks(path: string) {
    return render(
      <MemoryRouter initialEntries={['/', path]}>
        <Navigator />
        <Where />
        <Link to="/libros/a">A</Link>
        <Link to="/libros/b" onClick={(event) => event.preventDefault()}>
          B
        </Link>
      </MemoryRouter>,
    );
  }

  it('changes screen on a plain click and leaves modified clicks to the browser', () => {
    renderLinks('/');
    const a = screen.getByRole('link', { name: 'A' });
    expect(a.getAttribute('href')).toBe('/libros/a');
    fireEvent.click(a, { ctrlKey: true });
    fireEvent.click(screen.getByRole('link', { name: 'B' }));
    expect(where()).toBe('/');
    fireEvent.click(a);
    expect(where()).toBe('/libros/a');
  });

  it('replaces the entry when the link goes to the screen on view', () => {
    renderLinks('/libros/a');
    fireEvent.click(screen.getByRole('link', { name: 'A' }));
    act(() => navigate(-1));
    expect(where()).toBe('/');
  });
});

describe('fragment router', () => {
  beforeEach(() => window.history.replaceState(null, '', '/'));

  function renderHash() {
    return render(
      <HashRouter>
        <Navigator />
        <Where />
        <Link to="/entrar">Entrar</Link>
        <Table />
      </HashRouter>,
    );
  }

  it('reads the fragment, writes links and steps as "#/..." and follows back', async () => {
    window.history.replaceState(null, '', '/#/libros/a?x=1');
    renderHash();
    expect(shown()).toBe('libro {"slug":"a"} x=1');
    expect(screen.getByRole('link', { name: 'Entrar' }).getAttribute('href')).toBe('#/entrar');
    const steps = window.history.length;
    act(() => navigate('/entrar'));
    expect(window.location.hash).toBe('#/entrar');
    expect(window.history.length).toBe(steps + 1);
    act(() => navigate(-1));
    await screen.findByText('libro {"slug":"a"} x=1');
    expect(window.location.hash).toBe('#/libros/a?x=1');
  });

  it('shows the home for an empty fragment without rewriting it', () => {
    renderHash();
    expect(shown()).toBe('inicio {}');
    expect(window.location.hash).toBe('');
  });

  it('follows a fragment set from outside', async () => {
    renderHash();
    act(() => {
      window.location.hash = '#/libros/b';
    });
    expect(await screen.findByText('libro {"slug":"b"}')).toBeTruthy();
    expect(where()).toBe('/libros/b');
  });

  it('redirects by replacing the entry, without an extra history step', () => {
    window.history.replaceState(null, '', '/#/viejo');
    const steps = window.history.length;
    renderHash();
    expect(window.location.hash).toBe('#/libros/nuevo?de=viejo');
    expect(window.history.length).toBe(steps);
  });
});

describe('preparing the next screen', () => {
  function deferred() {
    let resolve: () => void = () => {};
    let reject: (e: unknown) => void = () => {};
    const promise = new Promise<void>((ok, fail) => {
      resolve = ok;
      reject = fail;
    });
    return { promise, resolve, reject };
  }

  function renderPrepared(prepare: (next: Location, current: Location) => PromiseLike<unknown> | undefined) {
    return render(
      <MemoryRouter initialEntries={['/']} prepare={prepare}>
        <Navigator />
        <Where />
        <Table />
      </MemoryRouter>,
    );
  }

  afterEach(() => {
    vi.useRealTimers();
  });

  it.each([
    ['settles', (d: ReturnType<typeof deferred>) => d.resolve()],
    ['fails', (d: ReturnType<typeof deferred>) => d.reject(new Error('sin datos'))],
  ])('keeps the screen on view until what it started %s', async (_, settle) => {
    const work = deferred();
    const calls: string[][] = [];
    renderPrepared((next, current) => {
      calls.push([next.pathname, current.pathname]);
      return next.pathname.startsWith('/libros/') ? work.promise : undefined;
    });
    act(() => navigate('/libros/a'));
    expect(calls).toEqual([['/libros/a', '/']]);
    expect(shown()).toBe('inicio {}');
    await act(async () => settle(work));
    expect(shown()).toBe('libro {"slug":"a"}');
    // Nothing to wait for: the change shows at once.
    act(() => navigate('/entrar'));
    expect(shown()).toBe('entrar {}');
    expect(calls[1]).toEqual(['/entrar', '/libros/a']);
  });

  it('shows the next screen after the longest wait, whatever is still loading', () => {
    vi.useFakeTimers();
    renderPrepared(() => new Promise(() => {}));
    act(() => navigate('/libros/a'));
    act(() => vi.advanceTimersByTime(PREPARE_WAIT_MS - 1));
    expect(shown()).toBe('inicio {}');
    act(() => vi.advanceTimersByTime(1));
    expect(shown()).toBe('libro {"slug":"a"}');
  });

  it('lets a later change of address win over one still waiting', async () => {
    const slow = deferred();
    renderPrepared((next) => (next.pathname === '/libros/a' ? slow.promise : undefined));
    act(() => navigate('/libros/a'));
    act(() => navigate('/libros/b'));
    expect(shown()).toBe('libro {"slug":"b"}');
    await act(async () => slow.resolve());
    expect(shown()).toBe('libro {"slug":"b"}');
    expect(where()).toBe('/libros/b');
  });
});

describe('outside a router', () => {
  it.each([
    ['useLocation', () => useLocation()],
    ['useNavigate', () => useNavigate()],
  ])('%s says it needs one', (name, hook) => {
    function Bare() {
      hook();
      return null;
    }
    expect(() => render(<Bare />)).toThrow(`${name} needs a router around it`);
  });
});
